// What an answer costs the question path: handing it to the history's writer thread (what the
// windows do) against writing it to the SQLite file on the spot (a commit in WAL mode), on a
// file in a temporary folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "study/history_store.h"
#include "study/history_writer.h"
#include "study/scheduler.h"

namespace {

StudyAnswer Sample(std::int64_t i) {
    return {1766000000000 + i, StudyMode::Reading, "し", "shi", true, 1200};
}

void BM_WriterRecord(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryWriter writer(dir.filePath(QStringLiteral("progress.sqlite")));
    writer.Flush(10000);
    std::int64_t i = 0;
    for (auto _ : state) writer.Record(Sample(i++));
    // The writes themselves happen after the timed loop, on the writer's thread.
    writer.Flush(60000);
}
BENCHMARK(BM_WriterRecord)->Iterations(2000);

// From an answer given to its being committed by the writer thread: the time in which a
// program killed would lose it.
void BM_WriterGivenToCommitted(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryWriter writer(dir.filePath(QStringLiteral("progress.sqlite")));
    writer.Flush(10000);
    std::int64_t i = 0;
    for (auto _ : state) {
        writer.Record(Sample(i++));
        if (!writer.Flush(10000)) state.SkipWithError("not committed within 10 s");
    }
}
BENCHMARK(BM_WriterGivenToCommitted)->Iterations(500);

void BM_StoreRecord(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryStore store;
    store.Open(dir.filePath(QStringLiteral("progress.sqlite")));
    std::int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.Record(Sample(i++)));
}
BENCHMARK(BM_StoreRecord)->Iterations(2000);

// Reading a learner's whole history (10000 answers) and scheduling it, as a round's draw does.
void BM_LoadSchedule(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryStore store;
    store.Open(dir.filePath(QStringLiteral("progress.sqlite")));
    for (std::int64_t i = 0; i < 10000; ++i) store.Record(Sample(i * 60000));
    for (auto _ : state) {
        StudySchedule schedule;
        schedule.ApplyAll(store.Answers());
        benchmark::DoNotOptimize(schedule);
    }
}
BENCHMARK(BM_LoadSchedule)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
