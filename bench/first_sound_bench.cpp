// The time from the read-aloud command to its first sound, for a long text in the box (as far
// as the box takes it: QLineEdit keeps 32767 characters), with natural voicing (and the chart's
// lights) on or off. One read-aloud per run, after the dictionary is open; run it under
// /usr/bin/time -v for the run's peak memory.
//
//   first_sound_bench natural|chart|marks|voicing lines|oneline
//   (QT_QPA_PLATFORM=offscreen or a display; natural: natural voicing and the chart's lights,
//   chart: neither, marks: the lights alone, voicing: natural voicing alone)
//
// lines: Japanese prose with a line break after every five sentences; oneline: the same prose
// without line breaks. The sound output plays nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/resources.h"
#include "platform/reverse_conversion.h"
#include "platform/wave_playback.h"
#include "res/sorone_rc.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"

namespace {

class FirstClipOutput : public WaveOutput {
public:
    bool Play(const WaveFormat&, const std::uint8_t*, std::size_t) override {
        if (firstNs < 0 && clock) {
            firstNs = clock->nsecsElapsed();
            if (done) done();
        }
        return true;
    }
    void Stop() override {}
    const QElapsedTimer* clock = nullptr;
    qint64 firstNs = -1;
    std::function<void()> done;
};

std::string Prose(bool lines) {
    const char* sentences[] = {"今日は良い天気ですね。", "私は毎朝七時に起きて、駅まで歩きます。",
                               "日本語の勉強は楽しいですが、漢字を覚えるのは大変です。",
                               "昨日、友達と一緒に新しい映画を見に行きました。",
                               "この町には古いお寺と美しい公園があります。"};
    std::string text;
    for (std::size_t i = 0; text.size() < (1u << 20); ++i) {
        text += sentences[i % std::size(sentences)];
        if (lines && i % std::size(sentences) == std::size(sentences) - 1) text += "\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: first_sound_bench natural|chart lines|oneline\n");
        return 2;
    }
    const bool natural =
        std::strcmp(argv[1], "natural") == 0 || std::strcmp(argv[1], "voicing") == 0;
    const bool marks = std::strcmp(argv[1], "natural") == 0 || std::strcmp(argv[1], "marks") == 0;
    const bool lines = std::strcmp(argv[2], "lines") == 0;
    QApplication app(argc, argv);
    RegisterResourceScript(SoroneResources());
    SoroneSettings().Set(setting::kNaturalVoicing, natural);
    SoroneSettings().Set(setting::kLightChart, marks);
    if (!ReverseConversionDictionary()) {
        std::fprintf(stderr, "no dictionary\n");
        return 1;
    }
    FirstClipOutput output;
    SetWaveOutput(&output);
    QElapsedTimer clock;
    CSoroneDlg dlg;
    output.done = [&] { QTimer::singleShot(0, [&] { dlg.EndDialog(IDOK); }); };
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_TEXT)->GetWidget());
        box->setText(QString::fromStdString(Prose(lines)));
        auto* read = qobject_cast<QPushButton*>(dlg.GetDlgItem(IDC_READ)->GetWidget());
        output.clock = &clock;
        clock.start();
        read->click();
    });
    QTimer::singleShot(120000, [&] { dlg.EndDialog(IDOK); });
    dlg.DoModal();
    std::printf("%s %s %s first sound %.1f ms\n", ReverseConversionDictionary(), argv[1], argv[2],
                output.firstNs / 1e6);
    return output.firstNs < 0 ? 1 : 0;
}
