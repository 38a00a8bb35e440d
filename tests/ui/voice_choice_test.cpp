// The Clear Voice and Slow Voice settings of the window menu: off by default, each switches the
// clips that the chart, a reading, the quiz and the chart of voiced and combined kana play, and
// each is remembered by the next window.
#include "ui/voice_choice.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "reading/reader.h"
#include "res/natural_chart_rc.h"
#include "sound/kana_voice.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/natural_chart_dlg.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"

namespace {

const QString kClear = QStringLiteral("Cl&ear Voice");
const QString kSlow = QStringLiteral("Slo&w Voice");
const char* const kTypes[] = {"WAVE", "WAVE_CLEAR", "WAVE_SLOW", "WAVE_CLEAR_SLOW"};

using Played = std::pair<std::string, int>;  // the voice's resource type and the clip

// Records the voice and clip of each playback, found by where its samples lie.
class VoiceRecordingOutput : public WaveOutput {
public:
    bool Play(const WaveFormat&, const std::uint8_t* samples, std::size_t bytes) override {
        Played found{"?", -1};
        for (const char* type : kTypes) {
            for (int k = 0; k < NATURAL_CLIP_END; ++k) {
                char name[16];
                FormatClipName(name, sizeof name, k);
                HRSRC res = FindResourceA(nullptr, name, type);
                if (LockResource(LoadResource(nullptr, res)) != nullptr &&
                    static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, res))) +
                            44 ==
                        samples &&
                    SizeofResource(nullptr, res) >= bytes + 44)
                    found = {type, k};
            }
        }
        played.push_back(found);
        return true;
    }
    void Stop() override {}

    std::vector<Played> played;
};

class Dlg : public CSoroneDlg {
public:
    using CSoroneDlg::m_quiz;
};

class VoiceChoiceTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetWaveOutput(&voices_);
    }
    void TearDown() override {
        SetKanaVoice({});  // the voice is the program's: no other test inherits it
        UiTest::TearDown();
    }
    static QWidget* Item(CSoroneDlg& dlg, int id) { return dlg.GetDlgItem(id)->GetWidget(); }
    static ShownMenu OpenMenu(CSoroneDlg& dlg, const std::function<void(QMenu*)>& inside = {}) {
        return CaptureMenu([&] { RightClick(Item(dlg, IDC_KANA_A)); }, inside);
    }
    static ShownItem MenuItem(CSoroneDlg& dlg, const QString& text) {
        const ShownMenu shown = OpenMenu(dlg);
        const int i = shown.IndexOf(text);
        EXPECT_GE(i, 0) << text.toStdString();
        return i >= 0 ? shown.items[static_cast<std::size_t>(i)] : ShownItem{};
    }
    static void Choose(CSoroneDlg& dlg, const QString& text) {
        const int item = OpenMenu(dlg).IndexOf(text);
        ASSERT_GE(item, 0) << text.toStdString();
        OpenMenu(dlg, [&](QMenu* menu) { ClickItem(menu, item); });
    }
    // Clicks the chart's cell k; returns what was played.
    std::vector<Played> ClickKana(CSoroneDlg& dlg, int k) {
        voices_.played.clear();
        QTest::mouseClick(Item(dlg, static_cast<int>(ChartButtonId(k))), Qt::LeftButton);
        return voices_.played;
    }

    VoiceRecordingOutput voices_;
};

TEST_F(VoiceChoiceTest, BothOffByDefaultAndTheChartPlaysTheDefaultClips) {
    Dlg dlg;
    RunModal(dlg, [&] {
        for (const QString& text : {kClear, kSlow}) {
            const ShownItem item = MenuItem(dlg, text);
            EXPECT_TRUE(item.checkable) << text.toStdString();
            EXPECT_FALSE(item.checked) << text.toStdString();
        }
        EXPECT_EQ(ClickKana(dlg, 11), (std::vector<Played>{{"WAVE", 11}}));
        EXPECT_EQ(KanaVoiceResourceType(CurrentKanaVoice()), std::string("WAVE"));
    });
}

struct SwitchCase {
    const char* name;
    std::vector<QString> chosen;  // the settings flipped on, in order
    const char* type;             // the voice then played
    bool clear, slow;             // the settings then remembered
};

class VoiceSwitchTest : public VoiceChoiceTest, public testing::WithParamInterface<SwitchCase> {};

// Flipping a setting switches the clip the next click plays, at once; the next window starts with
// it and plays the same voice; flipping it off again goes back to the default clips.
TEST_P(VoiceSwitchTest, SwitchesTheClipsPlayedAndIsRemembered) {
    const SwitchCase& c = GetParam();
    Dlg dlg;
    RunModal(dlg, [&] {
        for (const QString& text : c.chosen) Choose(dlg, text);
        EXPECT_EQ(ClickKana(dlg, 16), (std::vector<Played>{{c.type, 16}}));
        for (const QString& text : c.chosen) EXPECT_TRUE(MenuItem(dlg, text).checked);
    });
    EXPECT_EQ(SoroneSettings().Get(setting::kClearVoice), c.clear);
    EXPECT_EQ(SoroneSettings().Get(setting::kSlowVoice), c.slow);

    SetKanaVoice({});  // the next window chooses the voice from the settings alone
    Dlg again;
    RunModal(again, [&] {
        EXPECT_EQ(MenuItem(again, kClear).checked, c.clear);
        EXPECT_EQ(MenuItem(again, kSlow).checked, c.slow);
        EXPECT_EQ(ClickKana(again, 47), (std::vector<Played>{{c.type, 47}}));
        for (const QString& text : c.chosen) Choose(again, text);
        EXPECT_EQ(ClickKana(again, 47), (std::vector<Played>{{"WAVE", 47}}));
    });
    EXPECT_FALSE(SoroneSettings().Get(setting::kClearVoice));
    EXPECT_FALSE(SoroneSettings().Get(setting::kSlowVoice));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, VoiceSwitchTest,
    testing::Values(SwitchCase{"Clear", {kClear}, "WAVE_CLEAR", true, false},
                    SwitchCase{"Slow", {kSlow}, "WAVE_SLOW", false, true},
                    SwitchCase{"Both", {kSlow, kClear}, "WAVE_CLEAR_SLOW", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A reading plays the chosen voice, and with the slow voice its timer runs slower.
TEST_F(VoiceChoiceTest, AReadingPlaysTheChosenVoiceAtItsPace) {
    Dlg dlg;
    RunModal(dlg, [&] {
        auto* box = qobject_cast<QLineEdit*>(Item(dlg, IDC_TEXT));
        box->setText(QStringLiteral("しち"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(dlg.GetTimerPeriod(TIMER_READ), READ_INTERVAL);
        dlg.KillTimer(TIMER_READ);

        Choose(dlg, kSlow);
        voices_.played.clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(dlg.GetTimerPeriod(TIMER_READ), 135u);
        EXPECT_TRUE(ProcessUntil([&] { return dlg.GetTimerPeriod(TIMER_READ) == 0; }));
        EXPECT_EQ(voices_.played, (std::vector<Played>{{"WAVE_SLOW", 11}, {"WAVE_SLOW", 16}}));
    });
}

// The quiz asks its kana in the chosen voice.
TEST_F(VoiceChoiceTest, TheQuizPlaysTheChosenVoice) {
    Dlg dlg;
    RunModal(dlg, [&] {
        Choose(dlg, kClear);
        voices_.played.clear();
        Choose(dlg, QStringLiteral("&Quiz"));
        ASSERT_TRUE(dlg.m_quiz.IsRunning());
        ASSERT_EQ(voices_.played.size(), 1u);
        EXPECT_EQ(voices_.played[0].first, "WAVE_CLEAR");
        EXPECT_GE(voices_.played[0].second, 0);
    });
}

// The chart of voiced and combined kana plays the voice chosen in the main window.
TEST_F(VoiceChoiceTest, TheNaturalChartPlaysTheChosenVoice) {
    Dlg dlg;
    RunModal(dlg, [&] {
        Choose(dlg, kClear);
        Choose(dlg, kSlow);
    });
    CNaturalChartDlg chart;
    RunModal(chart, [&] {
        voices_.played.clear();
        QTest::mouseClick(chart.GetDlgItem(static_cast<int>(NaturalButtonId(50)))->GetWidget(),
                          Qt::LeftButton);
        EXPECT_EQ(voices_.played, (std::vector<Played>{{"WAVE_CLEAR_SLOW", 50}}));
    });
}

}  // namespace
