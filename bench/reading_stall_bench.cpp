// The window's event loop while a long text is read aloud: the longest time between two turns
// of the loop, apart from the clips' own synchronous playback, from the read-aloud command on.
// Each dictionary in turn (SORONE_DICTIONARY), in a child process of its own, with natural
// voicing off and on.
//
//   reading_stall_bench [seconds per run]   (QT_QPA_PLATFORM=offscreen or under a display)
//   STALL_TRACE=1: every stall over 10 ms on stderr, with the clips played before it
//   STALL_NO_MARKS=1: with Light the Chart While Reading off
//
// The text is Japanese prose with kanji, about 1 MB in UTF-8, typed into the box as far as the
// box takes it (QLineEdit keeps 32767 characters) and dropped as a file of 1 MB beside it. The
// sound output plays nothing but sleeps each clip's length, so that the ticks come as they do.

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "framework/resources.h"
#include "platform/encoding.h"
#include "platform/wave_playback.h"
#include "res/sorone_rc.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"

namespace {

// Sleeps each clip's length and keeps the time spent so.
class SleepingOutput : public WaveOutput {
public:
    bool Play(const WaveFormat& f, const std::uint8_t*, std::size_t bytes) override {
        const int frameBytes = f.channels * f.bitsPerSample / 8;
        const double seconds = frameBytes > 0 && f.samplesPerSec > 0
                                   ? static_cast<double>(bytes) / frameBytes / f.samplesPerSec
                                   : 0.0;
        QElapsedTimer t;
        t.start();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        playedNs += t.nsecsElapsed();
        ++clips;
        return true;
    }
    void Stop() override {}
    qint64 playedNs = 0;
    int clips = 0;
};

// Drops a file on the window as a file manager does.
void DropFile(QWidget* window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

std::string ProseUtf8(std::size_t bytes) {
    const char* sentences[] = {"今日は良い天気ですね。",
                               "私は毎朝七時に起きて、駅まで歩きます。",
                               "日本語の勉強は楽しいですが、漢字を覚えるのは大変です。",
                               "昨日、友達と一緒に新しい映画を見に行きました。",
                               "この町には古いお寺と美しい公園があります。",
                               "\n"};
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) text += sentences[i % std::size(sentences)];
    return text;
}

// One run in this process: prints "stall <ms> clips <n> at <what>".
int RunOne(const char* source, double seconds, bool natural) {
    int argc = 1;
    char name[] = "reading_stall_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    RegisterResourceScript(SoroneResources());
    SoroneSettings().Set(setting::kNaturalVoicing, natural);
    SoroneSettings().Set(setting::kLightChart, !std::getenv("STALL_NO_MARKS"));
    SleepingOutput output;
    SetWaveOutput(&output);
    QTemporaryDir dir;
    const std::string prose = ProseUtf8(1 << 20);

    CSoroneDlg dlg;
    qint64 worstNs = 0;
    QString worstAt;
    QString phase = QStringLiteral("start");
    QElapsedTimer clock;
    qint64 lastNs = 0, lastPlayed = 0;
    QTimer meter;
    meter.setInterval(1);
    QObject::connect(&meter, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 stall = now - lastNs - (output.playedNs - lastPlayed);
        if (stall > worstNs) {
            worstNs = stall;
            worstAt = phase + QStringLiteral(" after clip %1").arg(output.clips);
        }
        if (std::getenv("STALL_TRACE") && stall > 10'000'000)
            std::fprintf(stderr, "stall %.1f ms after clip %d\n", stall / 1e6, output.clips);
        lastNs = now;
        lastPlayed = output.playedNs;
    });
    QTimer::singleShot(0, [&] {
        QWidget* box = dlg.GetDlgItem(IDC_TEXT)->GetWidget();
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (std::strcmp(source, "box") == 0) {
            edit->setText(QString::fromStdString(prose));
        } else {
            QFile f(dir.filePath(QStringLiteral("prose.txt")));
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray::fromStdString(Utf8ToCp932(prose)));
        }
        clock.start();
        meter.start();
        phase = QStringLiteral("read-aloud");
        QTimer::singleShot(0, [&] {
            if (std::strcmp(source, "box") == 0)
                qobject_cast<QPushButton*>(dlg.GetDlgItem(IDC_READ)->GetWidget())->click();
            else
                DropFile(dlg.GetWidget(), dir.filePath(QStringLiteral("prose.txt")));
            phase = QStringLiteral("reading");
        });
        QTimer::singleShot(static_cast<int>(seconds * 1000), [&] { dlg.EndDialog(IDOK); });
    });
    dlg.DoModal();
    std::printf("stall %.1f clips %d at %s\n", worstNs / 1e6, output.clips,
                worstAt.toUtf8().constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--one") == 0)
        return RunOne(argv[2], std::atof(argv[3]), std::strcmp(argv[4], "natural") == 0);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    QCoreApplication app(argc, argv);
    std::printf("longest stall of the event loop, clips' playback excluded, over %.0f s\n",
                seconds);
    for (const char* dictionary : {"unidic", "ipadic"})
        for (const char* source : {"box", "drop"})
            for (const char* voicing : {"chart", "natural"}) {
                QProcess child;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("SORONE_DICTIONARY"), QString::fromUtf8(dictionary));
                QTemporaryDir config;
                env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
                child.setProcessEnvironment(env);
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--one"), QString::fromUtf8(source),
                             QString::number(seconds), QString::fromUtf8(voicing)});
                if (!child.waitForFinished(static_cast<int>(seconds * 1000) + 120000)) {
                    child.kill();
                    child.waitForFinished(5000);
                }
                std::printf("%-7s %-4s %-7s %s", dictionary, source, voicing,
                            child.readAllStandardOutput().constData());
                std::fflush(stdout);
            }
    return 0;
}
