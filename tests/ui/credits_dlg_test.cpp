// The Version and Credits box fits on the screen at any zoom: the whole text where there is room,
// else a part of it to scroll through, with the OK button on the screen.
#include "ui/credits_dlg.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "tests/ui/ui_test_support.h"

namespace {

class CreditsDlgTest : public UiTest {
protected:
    // The box over a window whose font has nPixels pixels, shown.
    void Show(int nPixels) {
        QFont font = owner_.font();
        font.setPixelSize(nPixels);
        owner_.setFont(font);
        box_ = std::make_unique<CreditsDlg>(&owner_);
        box_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box_.get()));
    }
    QScrollBar* TextScrollBar() {
        auto* scroll = box_->findChild<QScrollArea*>(QStringLiteral("creditsScroll"));
        return scroll ? scroll->verticalScrollBar() : nullptr;
    }
    QRect Area() const { return owner_.screen()->availableGeometry(); }

    QWidget owner_;
    std::unique_ptr<CreditsDlg> box_;
};

TEST_F(CreditsDlgTest, SmallTextIsShownWhole) {
    Show(6);
    ASSERT_NE(TextScrollBar(), nullptr);
    EXPECT_EQ(TextScrollBar()->maximum(), 0);
    EXPECT_LE(box_->frameGeometry().height(), Area().height());
}

TEST_F(CreditsDlgTest, LargeTextScrollsAndTheButtonStaysOnTheScreen) {
    Show(40);
    ASSERT_NE(TextScrollBar(), nullptr);
    EXPECT_GT(TextScrollBar()->maximum(), 0);
    EXPECT_TRUE(Area().contains(box_->frameGeometry()));
    auto* buttons = box_->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(box_->rect().contains(buttons->geometry()));
}

}  // namespace
