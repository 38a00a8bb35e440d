// A learner's window for the history tests, as a process of its own:
//   history_child PATH round N   gives N answers 20 ms apart, prints "given N", then waits for
//                                 the next answer that never comes (the test kills it there);
//                                 prints "written K" as each answer is committed
//   history_child PATH burst N TAG   once its file is open, prints "ready" and waits for a line
//                                 on standard input; then gives N answers as fast as it can
//                                 and exits normally
//   history_child PATH seed N     writes a learner's N days up to today from a seeded source
//                                 (reading drill rounds of the first rows, getting better),
//                                 for the Progress window's screenshot
#include <QCoreApplication>
#include <QDateTime>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "study/history_writer.h"
#include "study/study_choice.h"

namespace {

int Seed(HistoryWriter& writer, int days) {
    std::mt19937 random(2026);
    const auto pool = StudyPool(StudyChoice::FirstFiveRows(), false);
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    for (int d = 0; d < days; ++d) {
        if (d % 7 == 5) continue;  // a day off each week
        const std::int64_t start = now - static_cast<std::int64_t>(days - d) * 86400000;
        const int answers = 20 + static_cast<int>(random() % 31);
        for (int i = 0; i < answers; ++i) {
            const StudyItem* item = pool[random() % (8 + d * 17 / days)];
            const int chance = 55 + 40 * d / days;  // percent right
            StudyAnswer a{start + i * 4000,
                          StudyMode::Reading,
                          item->key,
                          item->romaji,
                          static_cast<int>(random() % 100) < chance,
                          1500};
            if (!a.right) a.given = "?";
            writer.Record(a);
        }
    }
    return writer.Flush(60000) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    HistoryWriter writer(QString::fromLocal8Bit(argv[1]));
    const std::string mode = argv[2];
    const int n = std::stoi(argv[3]);
    if (mode == "seed") return Seed(writer, n);
    const std::string tag = argc > 4 ? argv[4] : "";
    if (mode == "burst") {
        // Held until the test has every writer's file open, so that the bursts overlap
        // however slowly each process starts.
        if (!writer.Flush(30000)) return 1;
        std::printf("ready\n");
        std::fflush(stdout);
        char go[8];
        if (!std::fgets(go, sizeof go, stdin)) return 1;
    }
    if (mode == "round")
        writer.SetOnWritten([](int nWritten) {
            std::printf("written %d\n", nWritten);
            std::fflush(stdout);
        });
    for (int i = 1; i <= n; ++i) {
        StudyAnswer a;
        a.at = 1766000000000 + i;
        a.mode = StudyMode::Reading;
        a.kana = "か";
        a.given = tag + std::to_string(i);
        a.right = i % 2 == 0;
        a.msTaken = 100 * i;
        writer.Record(a);
        if (mode == "round") std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("given %d\n", n);
    std::fflush(stdout);
    if (mode == "round")
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    return writer.Flush(10000) ? 0 : 1;
}
