// The cost of one tick of the reader with a host that plays nothing: what the reader itself
// adds to each clip. The natural reader's ticks beside the default one's.
#include <benchmark/benchmark.h>

#include <string>

#include "reading/natural_reader.h"
#include "reading/reader.h"

namespace {

class SilentHost final : public IReaderHost {
public:
    void PlayReaderClip(int nClip) override { benchmark::DoNotOptimize(nClip); }
    void StopReadTimer() override { stopped = true; }
    bool stopped = false;
};

// Ticks through text again and again with the default reader, or with the natural one when
// natural is set; each iteration is one tick.
void TickThrough(benchmark::State& state, const std::string& text, bool natural = false) {
    std::string longText;
    while (longText.size() < 4000) longText += text;
    SilentHost host;
    CString queue(longText);
    std::ptrdiff_t pos = 0;
    NaturalReaderState reading;
    for (auto _ : state) {
        if (natural)
            NaturalReaderTick(TIMER_READ, queue, pos, reading, host);
        else
            ReaderTick(TIMER_READ, queue, pos, host);
        if (host.stopped) {
            state.PauseTiming();
            queue = CString(longText);
            host.stopped = false;
            state.ResumeTiming();
        }
    }
}

// あ, the table's first row.
void BM_TickFirstRow(benchmark::State& state) { TickThrough(state, "\x82\xA0"); }
// ん, near the end of the table.
void BM_TickLateRow(benchmark::State& state) { TickThrough(state, "\x82\xF1"); }
// 日, not in the table: the whole table is searched before the question clip.
void BM_TickNotInTable(benchmark::State& state) { TickThrough(state, "\x93\xFA"); }
// がっこう and a full stop: a typical reading.
void BM_TickTypicalText(benchmark::State& state) {
    TickThrough(state, "\x82\xAA\x82\xC1\x82\xB1\x82\xA4\x81\x42");
}

// The natural reader over the same texts, and over combined sounds and loanword pairs, whose
// pair table is searched before the kana alone.
void BM_NaturalTickTypicalText(benchmark::State& state) {
    TickThrough(state, "\x82\xAA\x82\xC1\x82\xB1\x82\xA4\x81\x42", true);
}
void BM_NaturalTickNotInTable(benchmark::State& state) { TickThrough(state, "\x93\xFA", true); }
// ぴょ, the last combined sound, and ズィ, the last loanword pair.
void BM_NaturalTickLatePairs(benchmark::State& state) {
    TickThrough(state, "\x82\xD2\x82\xE5\x83\x59\x83\x42", true);
}

BENCHMARK(BM_TickFirstRow);
BENCHMARK(BM_TickLateRow);
BENCHMARK(BM_TickNotInTable);
BENCHMARK(BM_TickTypicalText);
BENCHMARK(BM_NaturalTickTypicalText);
BENCHMARK(BM_NaturalTickNotInTable);
BENCHMARK(BM_NaturalTickLatePairs);

}  // namespace

BENCHMARK_MAIN();
