// The text box's band over the characters being read: where it is drawn, as the box scrolls,
// and that it leaves the box's text, selection and cursor alone.
#include "ui/box_mark.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/ui/ui_test_support.h"

namespace {

class BoxMarkTest : public testing::Test {
protected:
    BoxMarkTest() {
        box_.resize(160, 30);
        box_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box_));
        mark_.Attach(&box_);
    }
    // The character of the box under the middle of the band.
    int UnderTheBand() {
        const QRect area = mark_.Area();
        return box_.cursorPositionAt(QPoint(area.center().x(), box_.height() / 2));
    }

    bool app_ = (EnsureApplication(), true);  // before the widgets
    QLineEdit box_;
    BoxMark mark_;
};

TEST_F(BoxMarkTest, TheBandLiesOverItsCharactersAndFollowsTheScroll) {
    const QString text = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの");
    box_.setText(text);
    box_.setCursorPosition(0);
    const struct {
        int cursor;  // where the box's cursor is, and so how far it has scrolled
        BoxRange range;
        bool inView;
    } cases[] = {
        {0, {0, 1}, true},    {0, {2, 4}, true},   {0, {23, 25}, false},
        {25, {23, 25}, true}, {25, {0, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursor << ": " << c.range.from << "-" << c.range.to);
        box_.setCursorPosition(c.cursor);
        box_.repaint();  // the box scrolls to its cursor as it paints
        mark_.Set(c.range);
        EXPECT_EQ(mark_.Get(), c.range);
        EXPECT_EQ(!mark_.Area().isEmpty(), c.inView);
        if (!c.inView) continue;
        const int under = UnderTheBand();
        EXPECT_GE(under, c.range.from);
        EXPECT_LE(under, c.range.to);
        // One character's band is about one character wide.
        const int width = box_.fontMetrics().horizontalAdvance(text.mid(c.range.from, 1));
        EXPECT_NEAR(mark_.Area().width(), width * (c.range.to - c.range.from), 2);
    }
    EXPECT_EQ(box_.text(), text);
    EXPECT_FALSE(box_.hasSelectedText());
    EXPECT_EQ(box_.cursorPosition(), 25);
}

TEST_F(BoxMarkTest, NoBandWithoutAMarkOrPastTheText) {
    box_.setText(QStringLiteral("かな"));
    EXPECT_TRUE(mark_.Area().isEmpty());
    mark_.Set(BoxRange{1, 5});
    EXPECT_TRUE(mark_.Area().isEmpty());
    mark_.Set(BoxRange{0, 1});
    EXPECT_FALSE(mark_.Area().isEmpty());
    mark_.Set(std::nullopt);
    EXPECT_TRUE(mark_.Area().isEmpty());
    mark_.Set(BoxRange{0, 1});
    mark_.Attach(nullptr);
    EXPECT_FALSE(mark_.Get().has_value());
    EXPECT_TRUE(mark_.Area().isEmpty());
}

}  // namespace
