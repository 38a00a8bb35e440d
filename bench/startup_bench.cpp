// Start-up of the kana chart window against a plain Qt dialog with the same 52 buttons: the
// time from starting a process to its window being shown, and, a second after it was shown,
// the resident memory, the CPU time and the bytes read from the disk of each process and the
// bytes of the dictionary's files that the window brought into the page cache. With each
// dictionary (UniDic, the IPA dictionary). Runs each side as child processes of itself,
// alternately, and prints medians.
//
//   startup_bench [--cold] [runs]  (QT_QPA_PLATFORM as for the program: xcb under a display,
//                                   or offscreen)
//     --cold   the dictionary's files are evicted from the page cache (vmtouch -e) before each
//              start of the window; without it they are all read in first (vmtouch -t)

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/page_cache.h"
#include "framework/resources.h"
#include "res/sorone_rc.h"
#include "ui/sorone_dlg.h"

namespace {

long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Reports "shown" once the window is on screen, and "rss <kB> <CPU ms> <bytes read>" after it
// has been idle for a second (long enough for the window's work at start to end).
void ReportWhenShown(const std::function<void()>& close) {
    QTimer::singleShot(0, [close] {
        std::printf("shown\n");
        std::fflush(stdout);
        QTimer::singleShot(1000, [close] {
            std::printf("rss %ld %.2f %lld\n", ResidentKilobytes(), ProcessCpuSeconds() * 1e3,
                        ProcessReadBytes());
            std::fflush(stdout);
            close();
        });
    });
}

int RunSorone(int argc, char** argv) {
    QApplication app(argc, argv);
    RegisterResourceScript(SoroneResources());
    CSoroneDlg dlg;
    ReportWhenShown([&] { dlg.EndDialog(IDCANCEL); });
    dlg.DoModal();
    return 0;
}

int RunPlain(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dlg;
    dlg.setFixedSize(264, 148);
    for (int i = 0; i < 49; ++i) {
        auto* b = new QPushButton(QStringLiteral("あ"), &dlg);
        b->setGeometry(240 - 26 * (i / 5), 26 * (i % 5), 23, 23);
    }
    (new QPushButton(QStringLiteral("♪"), &dlg))->setGeometry(0, 126, 23, 23);
    (new QLineEdit(&dlg))->setGeometry(23, 130, 240, 18);
    auto* check = new QPushButton(QStringLiteral("↓"), &dlg);
    check->setCheckable(true);
    check->setGeometry(6, 108, 14, 16);
    dlg.show();
    ReportWhenShown([&] { dlg.done(0); });
    return dlg.exec();
}

struct Sample {
    double shownMs;
    long rssKb;
    double cpuMs = 0;
    long long readBytes = 0;
};

Sample RunChild(const QString& self, const char* mode) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    child.start(self, {QString::fromLatin1(mode)});
    Sample s{-1, -1};
    while (child.waitForReadyRead(10000)) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "shown") s.shownMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (line.startsWith("rss ")) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() == 4) {
                    s.rssKb = fields[1].toLong();
                    s.cpuMs = fields[2].toDouble();
                    s.readBytes = fields[3].toLongLong();
                }
            }
        }
        if (s.rssKb >= 0) break;
    }
    child.waitForFinished(10000);
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "sorone") == 0) return RunSorone(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "plain") == 0) return RunPlain(argc, argv);

    bool cold = false;
    int runs = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cold") == 0)
            cold = true;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("runs: %d (median of each); dictionary files %s before each start\n", runs,
                cold ? "evicted" : "all cached");
    for (const char* forced : {"unidic", "ipadic"}) {
        const std::string dir = DictionaryFolder(forced);
        if (dir.empty()) continue;
        std::vector<double> sorone, plain, soroneRss, plainRss, soroneCpu, plainCpu, soroneRead,
            plainRead, cached, stayed;
        for (int i = 0; i < runs; ++i) {
            if (!EvictOrTouch(dir, !cold)) {
                std::fprintf(stderr, "startup_bench: vmtouch failed (is it installed?)\n");
                return 1;
            }
            const double before = static_cast<double>(ResidentBytes(dir));
            stayed.push_back(before / (1 << 20));
            const Sample a = RunChild(self, "sorone");
            cached.push_back((static_cast<double>(ResidentBytes(dir)) - before) / (1 << 20));
            const Sample b = RunChild(self, "plain");
            if (a.shownMs < 0 || b.shownMs < 0 || a.rssKb < 0 || b.rssKb < 0) {
                std::fprintf(stderr,
                             "startup_bench: a window did not come up (is there a display? try "
                             "QT_QPA_PLATFORM=offscreen or xvfb-run)\n");
                return 1;
            }
            sorone.push_back(a.shownMs);
            plain.push_back(b.shownMs);
            soroneRss.push_back(static_cast<double>(a.rssKb));
            plainRss.push_back(static_cast<double>(b.rssKb));
            soroneCpu.push_back(a.cpuMs);
            plainCpu.push_back(b.cpuMs);
            soroneRead.push_back(static_cast<double>(a.readBytes) / (1 << 20));
            plainRead.push_back(static_cast<double>(b.readBytes) / (1 << 20));
        }
        const double ms = Median(sorone), base = Median(plain);
        std::printf("%s (%s):\n", forced, dir.c_str());
        std::printf(
            "  start to window shown: sorone %.1f ms, plain Qt dialog %.1f ms, ratio %.2f (goal "
            "<= 1.2)\n",
            ms, base, base > 0 ? ms / base : 0);
        std::printf("  resident memory 1 s after: sorone %.0f kB, plain Qt dialog %.0f kB\n",
                    Median(soroneRss), Median(plainRss));
        std::printf("  CPU by 1 s after: sorone %.1f ms, plain Qt dialog %.1f ms\n",
                    Median(soroneCpu), Median(plainCpu));
        std::printf("  read from the disk by 1 s after: sorone %.1f MB, plain Qt dialog %.1f MB\n",
                    Median(soroneRead), Median(plainRead));
        std::printf("  dictionary files brought into the page cache by the window: %.1f MB\n",
                    Median(cached));
        if (cold)
            std::printf(
                "  dictionary files still cached after the eviction: %.1f MB (max %.1f MB; "
                "pages another process maps stay)\n",
                Median(stayed), *std::max_element(stayed.begin(), stayed.end()));
    }
    return 0;
}
