// The window in the desktop's language: run once under LANG=en_US.UTF-8 and once under
// LANG=ja_JP.UTF-8 (see CMakeLists.txt). Qt's own texts (the edit menu, the window menu's Move
// and Close) come from Qt's translations, the program's own from i18n/; the template's texts
// stay as they are in both.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <map>

#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/credits_dlg.h"
#include "ui/natural_chart_dlg.h"
#include "ui/quiz_result_dlg.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"
#include "ui/translations.h"
#include "version.h"

namespace {

struct LanguageTexts {
    const char* readTip;
    const char* writeBackTip;
    const char* move;
    const char* close;
    const char* zoomIn;
    const char* stop;
    const char* natural;   // the natural-voicing setting
    const char* light;     // lighting the chart while reading
    const char* katakana;  // the chart's katakana view
    const char* romaji;    // romaji on the chart
    const char* undo;      // the edit menu's first item
    const char* copy;
    const char* chartTitle;   // the chart of the natural-voicing sounds
    const char* chartSwitch;  // its page switch
    const char* about;        // the About item, a text of the resource script
    const char* credits;      // the Version and Credits item
    const char* product;      // the version's description of the program
};

const LanguageTexts kEnglish = {
    "Read the text aloud (Enter)",
    "When pressed, reading aloud shows the reading in the box",
    "&Move",
    "&Close",
    "Zoom &In",
    "&Stop Reading",
    "&Natural Voicing",
    "&Light the Chart While Reading",
    "Show Ka&takana",
    "Show Roma&ji",
    "&Undo",
    "&Copy",
    "sorone2005 - Voiced and Combined Kana",
    "Katakana",
    "&About SORONE (ZELKA)...",
    "Version and Credits...",
    "Talking Kana Chart sorone2005",
};

const LanguageTexts kJapanese = {
    "文章を読み上げる (Enter)",
    "押すと、読み上げるときに読みを入力欄に表示する",
    "移動(&M)",
    "閉じる(&C)",
    "拡大(&I)",
    "読み上げを停止(&S)",
    "自然な読み(&N)",
    "読み上げ中に表を光らせる(&L)",
    "カタカナで表示(&T)",
    "ローマ字を表示(&J)",
    "元に戻す(&U)",
    "コピー(&C)",
    "sorone2005 - 濁音・半濁音・拗音",
    "カタカナ",
    "SORONEのZELKA情報(&A)...",
    "バージョンとクレジット...",
    "話す五十音図 sorone2005",
};

class LanguageTest : public UiTest {
public:
    // LANG alone chooses the language (the variables that would override it are dropped); the
    // windows run offscreen.
    static void SetUpTestSuite() {
        for (const char* overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(overriding);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // As the program does, before any window is made.
        EnsureApplication();
        installed_ = InstallTranslations();
    }

protected:
    void SetUp() override {
        UiTest::SetUp();
        switch (QLocale().language()) {
            case QLocale::English:
                texts_ = &kEnglish;
                break;
            case QLocale::Japanese:
                texts_ = &kJapanese;
                break;
            default:
                GTEST_SKIP() << "runs under LANG=en_US.UTF-8 or ja_JP.UTF-8, not "
                             << QLocale().name().toStdString();
        }
    }
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    static QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

    const LanguageTexts* texts_ = nullptr;
    static inline bool installed_ = false;
    CSoroneDlg dlg_;
};

TEST_F(LanguageTest, TheProgramsTranslationIsFound) { EXPECT_TRUE(installed_); }

TEST_F(LanguageTest, TooltipsAreInTheLocalesLanguage) {
    RunModal(dlg_, [&] {
        EXPECT_EQ(Item(IDC_READ)->toolTip(), Text(texts_->readTip));
        EXPECT_EQ(Item(IDC_WRITEBACK)->toolTip(), Text(texts_->writeBackTip));
        // Romaji are romaji in every language.
        EXPECT_EQ(Item(1101)->toolTip(), QStringLiteral("o (wo)"));
    });
}

TEST_F(LanguageTest, WindowMenuItemsAreInTheLocalesLanguageAndTheTitleStays) {
    RunModal(dlg_, [&] {
        EXPECT_EQ(dlg_.GetWidget()->windowTitle(), QStringLiteral("sorone2005"));
        const ShownMenu shown = CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); });
        ASSERT_GE(shown.items.size(), 6u);
        EXPECT_EQ(shown.items[0].text, Text(texts_->move));
        EXPECT_EQ(shown.items[1].text, Text(texts_->close));
        EXPECT_GE(shown.IndexOf(Text(texts_->zoomIn)), 0);
        EXPECT_GE(shown.IndexOf(Text(texts_->stop)), 0);
        EXPECT_GE(shown.IndexOf(Text(texts_->natural)), 0);
        EXPECT_GE(shown.IndexOf(Text(texts_->light)), 0);
        EXPECT_GE(shown.IndexOf(Text(texts_->katakana)), 0);
        EXPECT_GE(shown.IndexOf(Text(texts_->romaji)), 0);
        EXPECT_EQ(shown.items.back().text, Text(texts_->about));
    });
}

TEST_F(LanguageTest, TheTextBoxsEditMenuIsInTheLocalesLanguage) {
    RunModal(dlg_, [&] {
        auto* edit = qobject_cast<QLineEdit*>(Item(IDC_TEXT));
        edit->setText(QStringLiteral("かな"));
        edit->selectAll();
        const ShownMenu shown = CaptureMenu([&] { RightClick(edit); });
        ASSERT_GE(shown.items.size(), 4u);
        // An item's text ends with its shortcut after a tab.
        EXPECT_EQ(shown.items[0].text.section(u'\t', 0, 0), Text(texts_->undo));
        const auto copy = std::find_if(shown.items.begin(), shown.items.end(), [&](const auto& i) {
            return i.text.section(u'\t', 0, 0) == Text(texts_->copy);
        });
        EXPECT_NE(copy, shown.items.end());
        // The window menu follows as a submenu, named in the locale's language.
        EXPECT_EQ(shown.items.back().text,
                  Text(texts_ == &kJapanese ? "ウィンドウ(&W)" : "&Window"));
        const ShownMenu window{true, shown.items.back().submenu};
        EXPECT_GE(window.IndexOf(Text(texts_->move)), 0);
    });
}

TEST_F(LanguageTest, TheNaturalChartsTitleAndSwitchAreInTheLocalesLanguage) {
    CNaturalChartDlg chart;
    RunModal(chart, [&] {
        EXPECT_EQ(chart.GetWidget()->windowTitle(), Text(texts_->chartTitle));
        auto* page = qobject_cast<QAbstractButton*>(
            chart.GetDlgItem(static_cast<int>(IDC_NATURAL_PAGE))->GetWidget());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text(), Text(texts_->chartSwitch));
    });
}

// Each item of the window menu has a mnemonic of its own, so that its key chooses it alone; so
// has each item of the text box's menu (Qt's edit items and the submenu that holds the window
// menu), and the window menu within that submenu is the same.
TEST_F(LanguageTest, TheWindowMenusMnemonicsAreDistinct) {
    // The number of items of items with a mnemonic; a failure for each mnemonic used twice.
    const auto distinct = [](const std::vector<ShownItem>& items, const char* where) {
        std::map<QChar, QString> seen;
        for (const ShownItem& item : items) {
            const QString text = item.text.section(u'\t', 0, 0);
            const qsizetype at = text.indexOf(u'&');
            if (item.separator || at < 0 || at + 1 >= text.size()) continue;
            const QChar key = text[at + 1].toUpper();
            const auto [it, fresh] = seen.emplace(key, text);
            EXPECT_TRUE(fresh) << where << ": " << text.toStdString() << " and "
                               << it->second.toStdString();
        }
        return seen.size();
    };
    RunModal(dlg_, [&] {
        const ShownMenu shown = CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); });
        EXPECT_GE(distinct(shown.items, "window menu"), 10u);
        auto* box = qobject_cast<QLineEdit*>(Item(IDC_TEXT));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("かな"));
        box->selectAll();
        const ShownMenu edit = CaptureMenu([&] { RightClick(box); });
        ASSERT_TRUE(edit.opened);
        // Undo, Redo, Cut, Copy, Paste (Qt gives Delete and Select All none) and the submenu.
        EXPECT_GE(distinct(edit.items, "edit menu"), 6u);
        ASSERT_FALSE(edit.items.empty());
        const std::vector<ShownItem>& inner = edit.items.back().submenu;
        EXPECT_EQ(distinct(inner, "its window menu"), distinct(shown.items, "window menu"));
        ASSERT_EQ(inner.size(), shown.items.size());
        for (std::size_t i = 0; i < inner.size(); ++i)
            EXPECT_EQ(inner[i].text, shown.items[i].text) << i;
    });
}

// The quiz's menu items and the lines of its result dialog.
TEST_F(LanguageTest, TheQuizIsInTheLocalesLanguage) {
    const bool ja = texts_ == &kJapanese;
    RunModal(dlg_, [&] {
        const ShownMenu shown = CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); });
        const std::vector<const char*> items =
            ja ? std::vector<const char*>{"聞き取りクイズ(&Q)", "もう一度聞く(&P)",
                                          "クイズを終了(&Z)"}
               : std::vector<const char*>{"&Quiz", "Re&play Kana", "Stop Qui&z"};
        for (const char* item : items) EXPECT_GE(shown.IndexOf(Text(item)), 0) << item;
    });
    const QuizResult result{17, 20, QStringLiteral("し"), QStringLiteral("shi"), 18, false};
    EXPECT_EQ(QuizResultDlg::ScoreText(result), Text(ja ? "得点: 17/20" : "Score: 17/20"));
    EXPECT_EQ(QuizResultDlg::MostMissedText(result),
              Text(ja ? "いちばん多く間違えた仮名: し (shi)" : "Most often missed: し (shi)"));
    EXPECT_EQ(QuizResultDlg::BestText(result), Text(ja ? "最高得点: 18/20" : "Best score: 18/20"));
    // A kana of the chart of natural-voicing sounds has no romaji.
    const QuizResult natural{17, 20, QStringLiteral("ぎゃ"), QString(), 18, true};
    EXPECT_EQ(QuizResultDlg::MostMissedText(natural),
              Text(ja ? "いちばん多く間違えた仮名: ぎゃ" : "Most often missed: ぎゃ"));
    EXPECT_EQ(QuizResultDlg::BestText(natural),
              Text(ja ? "最高得点: 18/20 (新記録)" : "Best score: 18/20 (new)"));
}

// The result box is wide enough for its whole title in the title bar: the title in a bold
// desktop font, and room for the window manager's icon and three buttons with their spacing,
// six lines of that font.
TEST_F(LanguageTest, TheQuizResultBoxHasRoomForItsTitle) {
    RunModal(dlg_, [&] {
        const QuizResult result{20, 20, QString(), QString(), 20, true};
        QuizResultDlg box(result, dlg_.GetWidget());
        box.show();
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        EXPECT_GE(box.width(), title.horizontalAdvance(box.windowTitle()) + 6 * title.height())
            << box.windowTitle().toStdString();
        box.close();
    });
}

// With romaji on, at the first size and in either language, the romaji under the kana is
// written at least 9 pixels high (from the top of a tall letter such as h to the baseline), as
// the window's own font writes it.
TEST_F(LanguageTest, RomajiIsAtLeastNinePixelsHighAtTheFirstSize) {
    SoroneSettings().Set(setting::kRomaji, true);
    CSoroneDlg dlg;
    RunModal(dlg, [&] {
        ASSERT_EQ(dlg.GetZoom(), 100);
        // し shi, ひ hi, き ki, ち chi: each has a tall letter and none a descender.
        for (int k : {11, 26, 6, 16}) {
            SCOPED_TRACE(g_chartLabels[k]);
            QWidget* cell = dlg.GetDlgItem(static_cast<int>(ChartButtonId(k)))->GetWidget();
            const auto runs = InkRuns(Look(cell));
            ASSERT_EQ(runs.size(), 2u);  // the kana, then the romaji
            const int height = runs[1].second - runs[1].first + 1;
            EXPECT_GE(height, 9);
            EXPECT_EQ(height,
                      QFontMetrics(dlg.GetWidget()->font()).tightBoundingRect("h").height());
        }
    });
}

// Version and Credits comes right before the About item (across the separator that ends the
// program's own items) and opens a box with the version and the credits in the locale's
// language; About still opens the rocket's box.
TEST_F(LanguageTest, TheVersionAndCreditsItemShowsTheVersionAndTheCredits) {
    RunModal(dlg_, [&] {
        bool opened = false;
        QString text;
        const ShownMenu shown = CaptureMenu(
            [&] { RightClick(Item(IDC_KANA_A)); },
            [&](QMenu* menu) {
                const int at = static_cast<int>(menu->actions().size()) - 3;
                ASSERT_GE(at, 0);
                // Looks at the box once it is up, then closes it.
                QTimer::singleShot(0, [&] {
                    auto* box = dynamic_cast<CreditsDlg*>(QApplication::activeModalWidget());
                    if (!box) return;
                    opened = true;
                    text = box->findChild<QLabel*>(QStringLiteral("credits"))->text();
                    box->accept();
                });
                ClickItem(menu, at);
            });
        ASSERT_GE(shown.items.size(), 3u);
        const std::size_t n = shown.items.size();
        EXPECT_EQ(shown.items[n - 3].text, Text(texts_->credits));
        EXPECT_TRUE(shown.items[n - 2].separator);
        EXPECT_EQ(shown.items[n - 1].text, Text(texts_->about));
        ASSERT_TRUE(opened);
        EXPECT_EQ(text, CreditsDlg::Text());
        for (const QString& part :
             {Text(texts_->product), QStringLiteral(SORONE_FILE_VERSION), QStringLiteral("MIT"),
              QStringLiteral("Mei"), QStringLiteral("MMDAgent"), QStringLiteral("MeCab"),
              QStringLiteral("UniDic"), QStringLiteral("IPA"), QStringLiteral("KANJIDIC"),
              QStringLiteral("Electronic Dictionary Research and Development Group"),
              QStringLiteral("Zinnia"), QStringLiteral("Taku Kudo"), QStringLiteral("BSD"),
              QStringLiteral("Qt"), QStringLiteral("LGPL 3"), QStringLiteral("jsut-label"),
              QStringLiteral("CC BY-SA 4.0")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
        const bool ja = texts_ == &kJapanese;
        EXPECT_EQ(text.contains(Text("バージョン")), ja);
        EXPECT_EQ(text.contains(QStringLiteral("Version ")), !ja);
        // The paragraphs of the handwriting, the toolkit and the readings' weights too.
        for (const char* japanese : {"手書き", "ツールキット", "重み"})
            EXPECT_EQ(text.contains(Text(japanese)), ja) << japanese;
        for (const char* english : {"Handwriting", "toolkit", "weights"})
            EXPECT_EQ(text.contains(QString::fromLatin1(english)), !ja) << english;
    });
}

}  // namespace

namespace {

// The study items of the window menu, in the locale's language.
TEST_F(LanguageTest, TheStudyItemsAreInTheLocalesLanguage) {
    const bool japanese = QLocale().language() == QLocale::Japanese;
    const char* const items[][2] = {
        {"Stud&y Choice...", "学習する範囲(&Y)..."},
        {"Reading &Drill", "読みの練習(&D)"},
        {"Pro&gress...", "学習の記録(&G)..."},
        {"Tint Chart &by Mastery", "覚え具合で表に色を付ける(&B)"},
    };
    RunModal(dlg_, [&] {
        const ShownMenu shown = CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); });
        for (const auto& item : items)
            EXPECT_GE(shown.IndexOf(Text(item[japanese ? 1 : 0])), 0) << item[japanese ? 1 : 0];
    });
}

}  // namespace
