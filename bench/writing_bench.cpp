// How long the Writing window's judgement of a written kana takes: Zinnia's recognition with
// the reranking by strokes, the stroke check, and the two together as Check runs them.
//
//   writing_bench MODEL [benchmark options]   (MODEL: the build's writing/kana.model)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "writing/kana_recognizer.h"
#include "writing/practice.h"
#include "writing/stroke_check.h"
#include "writing/stroke_distortion.h"

namespace {

KanaRecognizer g_recognizer;

// A few kana of one to six strokes, written by an unsteady hand.
const Strokes& Written(int i) {
    static const std::vector<Strokes> written = [] {
        constexpr StrokeDistortion kHand{0.1, 0.1, 0.9, 1.1, 4.0, 0.8, 1.0, true};
        std::mt19937 random(1);
        std::vector<Strokes> w;
        for (char32_t c : {U'し', U'ソ', U'あ', U'き', U'ぼ', U'ボ'})
            w.push_back(Distort(KanaStrokes(c), kHand, random));
        return w;
    }();
    return written[static_cast<std::size_t>(i)];
}
const char32_t kKana[] = {U'し', U'ソ', U'あ', U'き', U'ぼ', U'ボ'};

void Recognize(benchmark::State& state) {
    const Strokes& w = Written(static_cast<int>(state.range(0)));
    const KanaScript script = ScriptOf(kKana[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(g_recognizer.Recognize(w, script, 5));
    state.SetLabel(std::to_string(w.size()) + " strokes");
}
BENCHMARK(Recognize)->DenseRange(0, 5);

void Check(benchmark::State& state) {
    const Strokes& w = Written(static_cast<int>(state.range(0)));
    const Strokes reference = KanaStrokes(kKana[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(CheckStrokes(w, reference));
    state.SetLabel(std::to_string(w.size()) + " strokes");
}
BENCHMARK(Check)->DenseRange(0, 5);

void Judge(benchmark::State& state) {
    const Strokes& w = Written(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(JudgeWriting(w, kKana[state.range(0)], &g_recognizer));
    state.SetLabel(std::to_string(w.size()) + " strokes");
}
BENCHMARK(Judge)->DenseRange(0, 5);

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !g_recognizer.Load(argv[1])) {
        std::fprintf(stderr, "usage: writing_bench MODEL [benchmark options]: %s\n",
                     argc < 2 ? "no model given" : g_recognizer.Error().c_str());
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
