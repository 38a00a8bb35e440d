// Natural voicing through the window: its setting in the window menu, read-alouds and dropped
// files in either mode, and the chart of its sounds opened from the menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/encoding.h"
#include "res/natural_chart_rc.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/chart_view.h"
#include "ui/natural_chart_dlg.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"

namespace {

class NaturalVoicingTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QLineEdit* Box() { return qobject_cast<QLineEdit*>(Item(IDC_TEXT)); }
    static std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

    // Reads typed aloud with write-back on and waits for the reading to end.
    void ReadAloud(const char* typed) {
        Box()->setText(QString::fromUtf8(typed));
        QTest::mouseClick(Item(IDC_WRITEBACK), Qt::LeftButton);
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
    }

    // The window menu, opened by a right click on あ; inside(menu) may choose an item.
    ShownMenu OpenMenu(CSoroneDlg& dlg, const std::function<void(QMenu*)>& inside = {}) {
        return CaptureMenu([&] { RightClick(dlg.GetDlgItem(IDC_KANA_A)->GetWidget()); }, inside);
    }

    // Each test starts from the defaults; the window reads the settings when it is made.
    bool settingReset_ = (SoroneSettings().Set(setting::kNaturalVoicing, false),
                          SoroneSettings().Set(setting::kZoom, 100), true);
    CSoroneDlg dlg_;
};

const QString kSetting = QStringLiteral("&Natural Voicing");
const QString kChart = QStringLiteral("Chart of &Voiced and Combined Kana...");

TEST_F(NaturalVoicingTest, MenuSettingSwitchesTheModeAndIsRemembered) {
    RunModal(dlg_, [&] {
        const ShownMenu before = OpenMenu(dlg_);
        const int setting = before.IndexOf(kSetting);
        const int chart = before.IndexOf(kChart);
        ASSERT_GE(setting, 0);
        ASSERT_GE(chart, 0);
        EXPECT_TRUE(before.items[setting].checkable);
        EXPECT_FALSE(before.items[setting].checked);
        EXPECT_FALSE(before.items[chart].enabled) << "the chart needs natural voicing on";

        OpenMenu(dlg_, [&](QMenu* menu) { ClickItem(menu, setting); });
        EXPECT_TRUE(SoroneSettings().Get(setting::kNaturalVoicing));
        const ShownMenu after = OpenMenu(dlg_);
        EXPECT_TRUE(after.items[setting].checked);
        EXPECT_TRUE(after.items[chart].enabled);

        ReadAloud("がっこう");
        EXPECT_EQ(output_.played, (std::vector<int>{50, 49, 9, 2}));
    });

    // A window opened later starts with natural voicing on, and turning it off is kept too.
    CSoroneDlg again;
    RunModal(again, [&] {
        const ShownMenu shown = OpenMenu(again);
        const int setting = shown.IndexOf(kSetting);
        ASSERT_GE(setting, 0);
        EXPECT_TRUE(shown.items[setting].checked);
        OpenMenu(again, [&](QMenu* menu) { ClickItem(menu, setting); });
    });
    EXPECT_FALSE(SoroneSettings().Get(setting::kNaturalVoicing));
    EXPECT_FALSE(CSoroneDlg().m_natural.IsOn());
}

// The chart opens at the window's zoom: its buttons (20 units wide) keep their width to the
// chart's (15 units) at twice the first size. It stands beside the window, which stays usable:
// no window is modal, and the window's own buttons play while the chart is up.
TEST_F(NaturalVoicingTest, ChartOpensFromTheMenuBesideTheWindowAndItsButtonsPlayTheirClips) {
    SoroneSettings().Set(setting::kNaturalVoicing, true);
    SoroneSettings().Set(setting::kZoom, 200);
    CSoroneDlg dlg;
    int chartButtonWidth = 0;
    int kanaWidth = 0;
    RunModal(dlg, [&] {
        kanaWidth = dlg.GetDlgItem(IDC_KANA_A)->GetWidget()->width();
        const int chart = OpenMenu(dlg).IndexOf(kChart);
        ASSERT_GE(chart, 0);
        OpenMenu(dlg, [&](QMenu* menu) { ClickItem(menu, chart); });
        CNaturalChartDlg* open = dlg.m_natural.OpenChartDlg();
        ASSERT_NE(open, nullptr);
        QWidget* box = open->GetWidget();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), dlg.GetWidget())
            << "only the window's own modal loop";
        EXPECT_FALSE(box->isModal());
        auto button = [&](const char* label) {
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8(label)) return b;
            return static_cast<QPushButton*>(nullptr);
        };
        // ぎゃ, the window's あ beside it, the page turned, ファ.
        for (const char* label : {"ぎゃ", "", "カタカナ", "ファ"}) {
            QWidget* b = *label ? button(label) : dlg.GetDlgItem(IDC_KANA_A)->GetWidget();
            ASSERT_NE(b, nullptr) << label;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        EXPECT_EQ(output_.played, (std::vector<int>{97, 0, 109}));
        chartButtonWidth = button("ファ")->width();
        // Opened again, it is the same chart, on the page it shows.
        OpenMenu(dlg, [&](QMenu* menu) { ClickItem(menu, chart); });
        EXPECT_EQ(dlg.m_natural.OpenChartDlg(), open);
        EXPECT_TRUE(button("ファ")->isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(dlg.m_natural.OpenChartDlg(), nullptr);
        EXPECT_TRUE(ProcessUntil([&] { return open->GetWidget() == nullptr; }));
    });
    EXPECT_NEAR(chartButtonWidth, kanaWidth * 20 / 15.0, 2.0);
}

// While the chart is open beside the window it follows the window: the zoom, the katakana view
// and romaji turned in the window's menu show on it at once.
TEST_F(NaturalVoicingTest, TheOpenChartFollowsTheWindowsZoomAndViews) {
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        dlg_.m_natural.OpenChart(&dlg_, &dlg_.m_marks);
        CNaturalChartDlg* open = dlg_.m_natural.OpenChartDlg();
        ASSERT_NE(open, nullptr);
        ChartView& chart = open->Chart();
        ASSERT_STREQ(g_naturalChartCells[0].label, "が");
        auto* button = qobject_cast<QAbstractButton*>(chart.Button(0));
        ASSERT_NE(button, nullptr);
        const int width = button->width();
        // The chart's buttons are 20 units wide to the window's 15.
        const auto kanaWidth = [&] { return Item(IDC_KANA_A)->width() * 20 / 15.0; };
        const auto choose = [&](const QString& item) {
            const int i = OpenMenu(dlg_).IndexOf(item);
            ASSERT_GE(i, 0) << item.toStdString();
            OpenMenu(dlg_, [&](QMenu* menu) { ClickItem(menu, i); });
        };
        choose(QStringLiteral("Zoom &In"));
        choose(QStringLiteral("Zoom &In"));
        ASSERT_EQ(dlg_.GetZoom(), 150);
        EXPECT_EQ(open->GetZoom(), 150);
        EXPECT_GT(button->width(), width);
        EXPECT_NEAR(button->width(), kanaWidth(), 2.0);
        const struct {
            const char* item;
            const char* label;  // が's label then
            bool bRomaji;
        } steps[] = {{"Show Ka&takana", "ガ", false},
                     {"Show Roma&ji", "ガ", true},
                     {"Show Ka&takana", "が", true},
                     {"Show Roma&ji", "が", false}};
        for (const auto& step : steps) {
            choose(QString::fromUtf8(step.item));
            EXPECT_EQ(button->text(), QString::fromUtf8(step.label)) << step.item;
            EXPECT_EQ(chart.Romaji(), step.bRomaji) << step.item;
        }
        choose(QStringLiteral("O&riginal Size"));
        EXPECT_EQ(open->GetZoom(), 100);
        EXPECT_EQ(button->width(), width);
        QTest::keyClick(open->GetWidget(), Qt::Key_Escape);
    });
}

// The chart beside the window closes with it.
TEST_F(NaturalVoicingTest, TheChartClosesWithTheWindow) {
    dlg_.m_natural.SetOn(true);
    QPointer<QWidget> chart;
    RunModal(dlg_, [&] {
        dlg_.m_natural.OpenChart(&dlg_, &dlg_.m_marks);
        ASSERT_NE(dlg_.m_natural.OpenChartDlg(), nullptr);
        chart = dlg_.m_natural.OpenChartDlg()->GetWidget();
        EXPECT_TRUE(chart->isVisible());
    });
    EXPECT_EQ(dlg_.m_natural.OpenChartDlg(), nullptr);
    EXPECT_TRUE(chart.isNull());
}

TEST_F(NaturalVoicingTest, ReadAloudVoicesMoraeAndParticlesAsSpoken) {
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        ReadAloud("今日は学校へ");
        // きょ う わ が (pause) こ う え; the box still shows the spelling.
        EXPECT_EQ(output_.played, (std::vector<int>{78, 2, 45, 50, 49, 9, 2, 3}));
        EXPECT_EQ(Box()->text(), QStringLiteral("きょうはがっこうへ"));
    });
}

TEST_F(NaturalVoicingTest, OffReadsAsTheChartsRecordings) {
    RunModal(dlg_, [&] {
        ReadAloud("今日は学校へ");
        EXPECT_EQ(output_.played, (std::vector<int>{6, 39, 2, 25, 5, 17, 9, 2, 28}));
    });
}

// A dropped file is not converted, so its は and へ are voiced as spelled.
TEST_F(NaturalVoicingTest, DroppedFileIsVoicedAsSpelled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Sjis("きょうはがっこうへ"));
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(output_.played, (std::vector<int>{78, 2, 25, 50, 49, 9, 2, 28}));
    });
}

// A file dropped while a converted text is read follows it; only the text's particles change.
TEST_F(NaturalVoicingTest, FileDroppedWhileReadingKeepsItsSpelling) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Sjis("は"));
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("私は"));
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        // わ た し わ, then the file's は.
        EXPECT_EQ(output_.played, (std::vector<int>{45, 15, 11, 45, 25}));
    });
}

}  // namespace
