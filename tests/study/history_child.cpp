// A learner's window for the history tests, as a process of its own:
//   history_child PATH round N   gives N answers 20 ms apart, prints "given N", then waits for
//                                 the next answer that never comes (the test kills it there)
//   history_child PATH burst N TAG   gives N answers as fast as it can, then exits normally
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "study/history_writer.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    HistoryWriter writer(QString::fromLocal8Bit(argv[1]));
    const std::string mode = argv[2];
    const int n = std::stoi(argv[3]);
    const std::string tag = argc > 4 ? argv[4] : "";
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
