// The cost of one tick of the reader with a host that plays nothing: what the reader itself
// adds to each clip.
#include <benchmark/benchmark.h>

#include <string>

#include "reading/reader.h"

namespace {

class SilentHost final : public IReaderHost {
public:
    void PlayReaderClip(int nClip) override { benchmark::DoNotOptimize(nClip); }
    void StopReadTimer() override { stopped = true; }
    bool stopped = false;
};

// Ticks through text again and again; each iteration is one tick.
void TickThrough(benchmark::State& state, const std::string& text) {
    std::string longText;
    while (longText.size() < 4000) longText += text;
    SilentHost host;
    CString queue(longText);
    std::ptrdiff_t pos = 0;
    for (auto _ : state) {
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

BENCHMARK(BM_TickFirstRow);
BENCHMARK(BM_TickLateRow);
BENCHMARK(BM_TickNotInTable);
BENCHMARK(BM_TickTypicalText);

}  // namespace

BENCHMARK_MAIN();
