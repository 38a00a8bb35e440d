// The chart's katakana view and romaji: the labels of all cells in each view, the clips the
// buttons keep, the menu settings and their memory, and the natural-voicing chart following.
#include "ui/chart_labels.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <iterator>
#include <string>

#include "conversion/kana_text.h"
#include "reading/romaji.h"
#include "res/natural_chart_rc.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/natural_chart_dlg.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"

namespace {

// The windows with their chart views in reach.
struct ChartDlg : CSoroneDlg {
    using CSoroneDlg::m_chart;
};
struct NaturalDlg : CNaturalChartDlg {
    using CNaturalChartDlg::m_chart;
};

// Cell k's label in the katakana view and its romaji, in chart order.
const struct {
    const char* katakana;
    const char* romaji;
} kCells[49] = {
    {"ア", "a"},  {"イ", "i"},  {"ウ", "u"},  {"エ", "e"},  {"オ", "o"},   {"カ", "ka"},
    {"キ", "ki"}, {"ク", "ku"}, {"ケ", "ke"}, {"コ", "ko"}, {"サ", "sa"},  {"シ", "shi"},
    {"ス", "su"}, {"セ", "se"}, {"ソ", "so"}, {"タ", "ta"}, {"チ", "chi"}, {"ツ", "tsu"},
    {"テ", "te"}, {"ト", "to"}, {"ナ", "na"}, {"ニ", "ni"}, {"ヌ", "nu"},  {"ネ", "ne"},
    {"ノ", "no"}, {"ハ", "ha"}, {"ヒ", "hi"}, {"フ", "fu"}, {"ヘ", "he"},  {"ホ", "ho"},
    {"マ", "ma"}, {"ミ", "mi"}, {"ム", "mu"}, {"メ", "me"}, {"モ", "mo"},  {"ヤ", "ya"},
    {"イ", "i"},  {"ユ", "yu"}, {"エ", "e"},  {"ヨ", "yo"}, {"ラ", "ra"},  {"リ", "ri"},
    {"ル", "ru"}, {"レ", "re"}, {"ロ", "ro"}, {"ワ", "wa"}, {"ヲ", "o"},   {"ン", "n"},
    {"？", ""},
};

const QString kKatakana = QStringLiteral("Show Ka&takana");
const QString kRomaji = QStringLiteral("Show Roma&ji");

class ChartLabelsTest : public UiTest {
protected:
    static QString Label(const ChartView& view, int cell) {
        auto* b = qobject_cast<QAbstractButton*>(view.Button(cell));
        return b ? b->text() : QStringLiteral("(no button)");
    }
    // The window menu, opened by a right click on あ; inside(menu) may choose an item.
    static ShownMenu OpenMenu(CSoroneDlg& dlg, const std::function<void(QMenu*)>& inside = {}) {
        return CaptureMenu([&] { RightClick(dlg.GetDlgItem(IDC_KANA_A)->GetWidget()); }, inside);
    }
    // The menu item named text, as the menu shows it (with none, a failure and an empty item).
    static ShownItem MenuItem(CSoroneDlg& dlg, const QString& text) {
        const ShownMenu shown = OpenMenu(dlg);
        const int i = shown.IndexOf(text);
        EXPECT_GE(i, 0) << text.toStdString();
        return i >= 0 ? shown.items[i] : ShownItem{};
    }
    // Flips the menu setting named text.
    static void Flip(CSoroneDlg& dlg, const QString& text) {
        const int item = OpenMenu(dlg).IndexOf(text);
        ASSERT_GE(item, 0) << text.toStdString();
        OpenMenu(dlg, [&](QMenu* menu) { ClickItem(menu, item); });
    }
};

TEST_F(ChartLabelsTest, KatakanaViewLabelsEveryCellAndEachButtonPlaysItsOwnClip) {
    SoroneSettings().Set(setting::kKatakanaView, true);
    ChartDlg dlg;
    RunModal(dlg, [&] {
        ASSERT_EQ(dlg.m_chart.CellCount(), 49);
        for (int k = 0; k < 49; ++k) {
            SCOPED_TRACE(kCells[k].katakana);
            EXPECT_EQ(Label(dlg.m_chart, k), QString::fromUtf8(kCells[k].katakana));
            output_.played.clear();
            QTest::mouseClick(dlg.m_chart.Button(k), Qt::LeftButton);
            EXPECT_EQ(output_.played, std::vector<int>{k});
        }
    });
}

// Off, the labels are the template's; the setting turns them into katakana and back, and a
// window made later starts as it was left.
TEST_F(ChartLabelsTest, KatakanaSettingSwitchesTheLabelsAndIsRemembered) {
    ChartDlg dlg;
    RunModal(dlg, [&] {
        const ShownItem item = MenuItem(dlg, kKatakana);
        EXPECT_TRUE(item.checkable);
        EXPECT_FALSE(item.checked);
        for (int k = 0; k < 49; ++k)
            EXPECT_EQ(Label(dlg.m_chart, k), QString::fromUtf8(g_chartLabels[k])) << k;

        Flip(dlg, kKatakana);
        EXPECT_TRUE(SoroneSettings().Get(setting::kKatakanaView));
        EXPECT_TRUE(MenuItem(dlg, kKatakana).checked);
        EXPECT_EQ(Label(dlg.m_chart, 0), QStringLiteral("ア"));
        EXPECT_EQ(Label(dlg.m_chart, 46), QStringLiteral("ヲ"));
    });

    ChartDlg again;
    RunModal(again, [&] {
        EXPECT_TRUE(MenuItem(again, kKatakana).checked);
        EXPECT_EQ(Label(again.m_chart, 36), QStringLiteral("イ"));
        Flip(again, kKatakana);
        for (int k = 0; k < 49; ++k)
            EXPECT_EQ(Label(again.m_chart, k), QString::fromUtf8(g_chartLabels[k])) << k;
    });
    EXPECT_FALSE(SoroneSettings().Get(setting::kKatakanaView));
}

// Each cell's romaji is its kana's, the same whichever way it is worked out (the chart's own
// table or the kana of its label in either script); "？" has none.
TEST_F(ChartLabelsTest, EveryCellHasTheHepburnRomajiOfItsKana) {
    ChartDlg dlg;
    RunModal(dlg, [&] {
        for (int k = 0; k < 49; ++k) {
            SCOPED_TRACE(g_chartLabels[k]);
            EXPECT_EQ(dlg.m_chart.RomajiOf(k), kCells[k].romaji);
            if (k == 48) continue;
            EXPECT_EQ(KanaRomaji(DecodeUtf8(g_chartLabels[k])), kCells[k].romaji);
            EXPECT_EQ(KanaRomaji(DecodeUtf8(kCells[k].katakana)), kCells[k].romaji);
        }
    });
}

// The setting draws the romaji under every kana and takes it away again; "？" stays plain, and
// a window made later starts with romaji on.
TEST_F(ChartLabelsTest, RomajiSettingShowsAndHidesTheRomajiAndIsRemembered) {
    ChartDlg dlg;
    RunModal(dlg, [&] {
        std::vector<QImage> plain;
        for (int k = 0; k < 49; ++k) plain.push_back(Look(dlg.m_chart.Button(k)));
        const ShownItem item = MenuItem(dlg, kRomaji);
        EXPECT_TRUE(item.checkable);
        EXPECT_FALSE(item.checked);
        EXPECT_FALSE(dlg.m_chart.Romaji());

        Flip(dlg, kRomaji);
        EXPECT_TRUE(dlg.m_chart.Romaji());
        EXPECT_TRUE(SoroneSettings().Get(setting::kRomaji));
        for (int k = 0; k < 49; ++k) {
            const QImage look = Look(dlg.m_chart.Button(k));
            // The lower third holds the romaji: it differs from the plain button's there.
            const QRect below(0, look.height() * 2 / 3, look.width(), look.height() / 3);
            if (k == 48)
                EXPECT_EQ(look,
                          PlainCellLook(qobject_cast<QAbstractButton*>(dlg.m_chart.Button(k))));
            else
                EXPECT_NE(look.copy(below), plain[k].copy(below)) << g_chartLabels[k];
        }

        Flip(dlg, kRomaji);
        EXPECT_FALSE(SoroneSettings().Get(setting::kRomaji));
        for (int k = 0; k < 49; ++k) EXPECT_EQ(Look(dlg.m_chart.Button(k)), plain[k]) << k;
        Flip(dlg, kRomaji);
    });

    ChartDlg again;
    RunModal(again, [&] {
        EXPECT_TRUE(again.m_chart.Romaji());
        EXPECT_TRUE(MenuItem(again, kRomaji).checked);
    });
}

// Both views at once: katakana labels with the romaji under them.
TEST_F(ChartLabelsTest, BothViewsTogether) {
    SoroneSettings().Set(setting::kKatakanaView, true);
    SoroneSettings().Set(setting::kRomaji, true);
    ChartDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_TRUE(dlg.m_chart.Romaji());
        EXPECT_EQ(Label(dlg.m_chart, 11), QStringLiteral("シ"));
        EXPECT_EQ(dlg.m_chart.RomajiOf(11), "shi");
    });
}

// The natural-voicing chart with both views off shows its template; opened with the katakana
// view on, its hiragana cells are in katakana (the loanword page is katakana already), and with
// romaji on each cell has its clip's romaji.
TEST_F(ChartLabelsTest, NaturalChartFollowsTheViews) {
    const auto labels = [](const ChartView& view) {
        std::vector<QString> out;
        for (int i = 0; i < view.CellCount(); ++i) out.push_back(Label(view, i));
        return out;
    };
    std::vector<QString> plain;
    NaturalDlg off;
    RunModal(off, [&] {
        plain = labels(off.m_chart);
        EXPECT_FALSE(off.m_chart.Romaji());
    });
    ASSERT_EQ(plain.size(), std::size(g_naturalChartCells));
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(plain[i], QString::fromUtf8(g_naturalChartCells[i].label)) << i;

    SoroneSettings().Set(setting::kKatakanaView, true);
    SoroneSettings().Set(setting::kRomaji, true);
    NaturalDlg on;
    RunModal(on, [&] {
        EXPECT_TRUE(on.m_chart.Romaji());
        const std::vector<QString> shown = labels(on.m_chart);
        ASSERT_EQ(shown.size(), plain.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const NaturalChartCell& cell = g_naturalChartCells[i];
            SCOPED_TRACE(cell.label);
            const std::string text = shown[i].toStdString();
            if (cell.page == 1) {
                EXPECT_EQ(text, cell.label);
            } else {
                // Katakana throughout, and the same kana once turned back.
                EXPECT_EQ(KatakanaToHiragana(text), cell.label);
                for (char32_t c : DecodeUtf8(text)) EXPECT_TRUE(c >= U'ァ' && c <= U'ヶ');
            }
            EXPECT_EQ(on.m_chart.RomajiOf(static_cast<int>(i)), NaturalClipRomaji(cell.clip));
            EXPECT_FALSE(on.m_chart.RomajiOf(static_cast<int>(i)).empty());
        }
        // Spot checks against the template's cells.
        EXPECT_EQ(shown[0], QStringLiteral("ガ"));
        EXPECT_EQ(shown[25], QStringLiteral("キャ"));
        // The buttons still play their clips.
        output_.played.clear();
        QTest::mouseClick(on.m_chart.Button(25), Qt::LeftButton);
        EXPECT_EQ(output_.played, std::vector<int>{g_naturalChartCells[25].clip});
    });
}

}  // namespace
