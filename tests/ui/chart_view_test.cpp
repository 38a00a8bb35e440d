// The look a chart view gives its cells: marks in their colours, painted before SetMark returns,
// the romaji line, and the plain button back once nothing is on.
#include "ui/chart_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

class ChartViewTest : public UiTest {
protected:
    void AttachChart() {
        view_.Attach(dlg_, {{ChartButtonId(0), "a"}, {ChartButtonId(1), "i"}, {IDC_QUESTION, ""}});
    }

    CSoroneDlg dlg_;
    ChartView view_;
};

TEST_F(ChartViewTest, EachMarkPaintsItsColourAndNoneGivesThePlainButtonBack) {
    RunModal(dlg_, [&] {
        AttachChart();
        QWidget* a = view_.Button(0);
        ASSERT_NE(a, nullptr);
        const QImage plain = Look(a);
        const QColor highlight = a->palette().color(QPalette::Highlight);
        const struct {
            CellMark mark;
            QColor face;
        } cases[] = {{CellMark::Lit, highlight},
                     {CellMark::Right, QColor(0x2e, 0x9d, 0x3a)},
                     {CellMark::Wrong, QColor(0xc8, 0x32, 0x2d)}};
        for (const auto& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.mark));
            view_.SetMark(0, c.mark);
            EXPECT_EQ(view_.Mark(0), c.mark);
            EXPECT_GT(ShareOf(Look(a), c.face), 0.5);
            EXPECT_LT(ShareOf(Look(view_.Button(1)), c.face), 0.05);  // the others stay plain
        }
        view_.ClearMarks();
        EXPECT_EQ(view_.Mark(0), CellMark::None);
        EXPECT_EQ(Look(a), plain);
    });
}

TEST_F(ChartViewTest, AMarkIsOnScreenBeforeSetMarkReturns) {
    RunModal(dlg_, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg_.GetWidget()));
        AttachChart();
        QWidget* a = view_.Button(0);
        const QColor highlight = a->palette().color(QPalette::Highlight);
        // A paint event that arrives after SetMark (a deferred update) would be too late for
        // a clip that plays synchronously: count what the button got while SetMark ran.
        struct Counter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        a->installEventFilter(&counter);
        view_.SetMark(0, CellMark::Lit);
        EXPECT_GE(counter.paints, 1);
        a->removeEventFilter(&counter);
        EXPECT_GT(ShareOf(Look(a), highlight), 0.5);
    });
}

TEST_F(ChartViewTest, RomajiAddsALineUnderTheKanaAndCellsWithoutRomajiStayPlain) {
    RunModal(dlg_, [&] {
        AttachChart();
        const QImage plainA = Look(view_.Button(0));
        const QImage plainQuestion = Look(view_.Button(2));
        view_.SetRomaji(true);
        const QImage withRomaji = Look(view_.Button(0));
        EXPECT_NE(withRomaji, plainA);
        // The kana moved up to make room: the lower third holds more ink (pixels not of the
        // button's face) than the plain button's lower third, the romaji.
        const QColor face = view_.Button(0)->palette().color(QPalette::Button);
        const int h = withRomaji.height(), w = withRomaji.width();
        const QImage lowerWith = withRomaji.copy(2, h * 2 / 3 + 1, w - 4, h / 3 - 3);
        const QImage lowerPlain = plainA.copy(2, h * 2 / 3 + 1, w - 4, h / 3 - 3);
        EXPECT_LT(ShareOf(lowerWith, face), ShareOf(lowerPlain, face));
        EXPECT_EQ(Look(view_.Button(2)), plainQuestion);
        view_.SetRomaji(false);
        EXPECT_EQ(Look(view_.Button(0)), plainA);
    });
}

TEST_F(ChartViewTest, UnknownCellsAndMissingButtonsAreIgnored) {
    RunModal(dlg_, [&] {
        view_.Attach(dlg_, {{ChartButtonId(0), "a"}, {4242, "x"}});
        EXPECT_EQ(view_.CellCount(), 2);
        EXPECT_EQ(view_.Button(1), nullptr);
        EXPECT_EQ(view_.CellOf(4242), 1);
        EXPECT_EQ(view_.CellOf(ChartButtonId(5)), -1);
        view_.SetMark(1, CellMark::Lit);  // no button: nothing to paint, the mark is kept
        view_.SetMark(7, CellMark::Lit);
        view_.SetMark(-1, CellMark::Lit);
        EXPECT_EQ(view_.Mark(7), CellMark::None);
    });
}

}  // namespace

namespace {

// An accent (゛ for が on か) is drawn in the top right corner of a lit cell, not over its kana,
// and goes with the mark; PlayWithCellLit shows it while the clip sounds and then not.
TEST_F(ChartViewTest, AnAccentIsDrawnInTheCornerOfALitCellWhileItSounds) {
    RunModal(dlg_, [&] {
        AttachChart();
        QWidget* a = view_.Button(0);
        view_.SetMark(0, CellMark::Lit);
        const QImage lit = Look(a);
        view_.SetMark(0, CellMark::Lit, "\u309B");
        EXPECT_EQ(view_.AccentOf(0), "\u309B");
        const QImage accented = Look(a);
        const int w = lit.width(), h = lit.height();
        const QRect corner(w * 2 / 3, 0, w - w * 2 / 3, h / 2);
        EXPECT_NE(accented.copy(corner), lit.copy(corner));
        const QRect left(0, 0, w / 3, h);
        EXPECT_EQ(accented.copy(left), lit.copy(left));

        std::vector<std::string> accentWhilePlaying;
        struct Peek : RecordingWaveOutput {
            std::function<void()> peek;
            bool Play(const WaveFormat& f, const std::uint8_t* s, std::size_t b) override {
                peek();
                return RecordingWaveOutput::Play(f, s, b);
            }
        } peek;
        peek.peek = [&] { accentWhilePlaying.emplace_back(view_.AccentOf(1)); };
        WaveOutput* previous = SetWaveOutput(&peek);
        view_.PlayWithCellLit(1, 5, "\u309B");
        SetWaveOutput(previous);
        EXPECT_EQ(peek.played, std::vector<int>{5});
        EXPECT_EQ(accentWhilePlaying, std::vector<std::string>{"\u309B"});
        EXPECT_EQ(view_.Mark(1), CellMark::None);
        EXPECT_EQ(view_.AccentOf(1), "");
        view_.SetMark(0, CellMark::None);
        EXPECT_EQ(view_.AccentOf(0), "");
    });
}

}  // namespace
