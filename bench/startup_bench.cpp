// Start-up of the kana chart window against a plain Qt dialog with the same 52 buttons: the
// time from starting a process to its window being shown, and the resident memory of the idle
// window. Runs each side as child processes of itself, alternately, and prints medians.
//
//   startup_bench [runs]          (QT_QPA_PLATFORM as for the program: xcb under a display,
//                                  or offscreen)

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

// Reports "shown <rss kB>" once the window is on screen and has been idle for a moment.
void ReportWhenShown(const std::function<void()>& close) {
    QTimer::singleShot(0, [close] {
        std::printf("shown\n");
        std::fflush(stdout);
        QTimer::singleShot(500, [close] {
            std::printf("rss %ld\n", ResidentKilobytes());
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
            if (line.startsWith("rss ")) s.rssKb = line.mid(4).toLong();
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

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> sorone, plain, soroneRss, plainRss;
    for (int i = 0; i < runs; ++i) {
        const Sample a = RunChild(self, "sorone");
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
    }
    const double ms = Median(sorone), base = Median(plain);
    std::printf("runs: %d (median of each)\n", runs);
    std::printf(
        "start to window shown: sorone %.1f ms, plain Qt dialog %.1f ms, ratio %.2f (goal <= "
        "1.5)\n",
        ms, base, base > 0 ? ms / base : 0);
    std::printf("resident memory of the idle window: sorone %.0f kB, plain Qt dialog %.0f kB\n",
                Median(soroneRss), Median(plainRss));
    return 0;
}
