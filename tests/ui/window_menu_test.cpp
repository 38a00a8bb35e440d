// The window menu within reach: a right click anywhere on the chart window, Shift+F10 and the
// Menu key open it; the text box's own menu ends with it as a submenu; the program's group sits
// between Close and About.
#include "ui/window_menu.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "framework/dialog_units.h"
#include "framework/menu.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

const QString kAbout = QStringLiteral("SORONEのZELKA情報(&A)...");

// The window menu as shown holds Move and Close first and ends with a separator and About.
void ExpectWindowMenuFrame(const ShownMenu& shown, std::size_t first = 0) {
    ASSERT_GE(shown.items.size(), first + 4);
    EXPECT_EQ(shown.items[first].id, static_cast<qulonglong>(SC_MOVE));
    EXPECT_EQ(shown.items[first + 1].id, static_cast<qulonglong>(SC_CLOSE));
    EXPECT_TRUE(shown.items[first + 2].separator);
    EXPECT_TRUE(shown.items[shown.items.size() - 2].separator);
    EXPECT_EQ(shown.items.back().text, kAbout);
    EXPECT_EQ(shown.items.back().id, static_cast<qulonglong>(IDM_ABOUTBOX));
}

// The window menu as shown where it is opened: the whole menu, or in the text box the submenu
// that ends the edit menu (its items have the window menu's mnemonics, which the edit items'
// would clash with).
ShownMenu WindowMenuPart(const ShownMenu& shown, bool bEditMenu) {
    if (!bEditMenu) return shown;
    EXPECT_LT(shown.IndexOfId(SC_MOVE), 0)
        << "the window menu's items are not among the edit items";
    if (shown.items.empty()) return {};
    EXPECT_EQ(shown.items.back().objectName, QStringLiteral("windowMenu"));
    return ShownMenu{true, shown.items.back().submenu};
}

// menu, or in the text box's menu its window submenu, opened as the user opens it.
QMenu* WindowMenuIn(QMenu* menu) {
    QAction* last = menu->actions().value(menu->actions().size() - 1);
    QMenu* items = last ? last->menu() : nullptr;
    if (!items) return menu;
    ClickItem(menu, static_cast<int>(menu->actions().size()) - 1);
    EXPECT_TRUE(ProcessUntil([&] { return items->isVisible(); }));
    return items;
}

class WindowMenuTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    INT_PTR Run(const std::function<void()>& body) { return RunModal(dlg_, body); }

    CSoroneDlg dlg_;
};

struct PlaceCase {
    const char* name;
    UINT id;  // 0: the window's background
};

class RightClickTest : public WindowMenuTest, public testing::WithParamInterface<PlaceCase> {};

// Right-clicking あ, "♪", "↓", the text box or the background opens a menu with the window
// menu's items, plays nothing and leaves "↓" as it was; About opens from that menu.
TEST_P(RightClickTest, OpensTheWindowMenuWhoseAboutItemOpensTheBox) {
    bool aboutShown = false;
    Run([&] {
        QWidget* target = GetParam().id ? Item(GetParam().id) : dlg_.GetWidget();
        // Between "↓" and "♪": template point (2, 73) is on no control.
        const QPoint at =
            GetParam().id ? target->rect().center()
                          : DialogUnitsToPixels(BaseUnitsOf(target->font()), 2, 73, 1, 1).topLeft();
        if (!GetParam().id) {
            ASSERT_EQ(dlg_.GetWidget()->childAt(at), nullptr);
        }
        const ShownMenu shown = CaptureMenu([&] { RightClick(target, at); },
                                            [&](QMenu* shownMenu) {
                                                QMenu* menu = WindowMenuIn(shownMenu);
                                                QTimer::singleShot(0, [&] {
                                                    QWidget* box =
                                                        QApplication::activeModalWidget();
                                                    CWnd* wnd = CWnd::FromWidget(box);
                                                    if (!wnd || box == dlg_.GetWidget()) return;
                                                    aboutShown = box->isVisible();
                                                    static_cast<CDialog*>(wnd)->EndDialog(1);
                                                });
                                                ClickItem(menu, menu->actions().size() - 1);
                                            });
        EXPECT_TRUE(shown.opened);
        // The text box's own items come first, then the window menu as their submenu;
        // elsewhere the window menu is the whole menu.
        ExpectWindowMenuFrame(WindowMenuPart(shown, GetParam().id == IDC_TEXT));
        EXPECT_TRUE(output_.played.empty());
        EXPECT_FALSE(qobject_cast<QPushButton*>(Item(IDC_WRITEBACK))->isChecked());
        EXPECT_TRUE(dlg_.GetWidget()->isVisible());
    });
    EXPECT_TRUE(aboutShown);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RightClickTest,
    testing::Values(PlaceCase{"KanaA", IDC_KANA_A}, PlaceCase{"KanaN", IDC_KANA_N},
                    PlaceCase{"ReadAloud", IDC_READ}, PlaceCase{"WriteBack", IDC_WRITEBACK},
                    PlaceCase{"TextBox", IDC_TEXT}, PlaceCase{"Background", 0}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(WindowMenuTest, RightClicksNeitherPlayNorToggleWhenRepeated) {
    Run([&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(CaptureMenu([&] { RightClick(Item(IDC_WRITEBACK)); }).opened);
            EXPECT_TRUE(CaptureMenu([&] { RightClick(Item(IDC_QUESTION)); }).opened);
        }
        EXPECT_TRUE(output_.played.empty());
        EXPECT_FALSE(qobject_cast<QPushButton*>(Item(IDC_WRITEBACK))->isChecked());
        // A left click still works as before.
        QTest::mouseClick(Item(IDC_WRITEBACK), Qt::LeftButton);
        EXPECT_TRUE(qobject_cast<QPushButton*>(Item(IDC_WRITEBACK))->isChecked());
    });
}

TEST_F(WindowMenuTest, TextBoxMenuIsTheEditMenuThenASeparatorThenTheWindowMenuAsASubmenu) {
    Run([&] {
        auto* edit = qobject_cast<QLineEdit*>(Item(IDC_TEXT));
        edit->setText(QStringLiteral("かな"));
        edit->selectAll();
        const ShownMenu shown = CaptureMenu([&] { RightClick(edit); });
        ASSERT_TRUE(shown.opened);
        ASSERT_GE(shown.items.size(), 3u);
        const std::size_t window = shown.items.size() - 1;
        EXPECT_TRUE(shown.items[window - 1].separator);
        // Qt's own edit items come first, as the edit box builds them.
        std::vector<std::string> editItems;
        for (std::size_t i = 0; i + 1 < window; ++i)
            editItems.push_back(shown.items[i].text.toStdString());
        std::vector<std::string> qtItems;
        const std::unique_ptr<QMenu> qtMenu(edit->createStandardContextMenu());
        for (QAction* a : qtMenu->actions()) qtItems.push_back(a->text().toStdString());
        EXPECT_EQ(editItems, qtItems);
        EXPECT_GE(qtItems.size(), 7u);
        // The submenu holds the window menu as it is shown elsewhere, item by item.
        const ShownMenu whole = CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); });
        const ShownMenu part = WindowMenuPart(shown, true);
        ExpectWindowMenuFrame(part);
        ASSERT_EQ(part.items.size(), whole.items.size());
        for (std::size_t i = 0; i < part.items.size(); ++i) {
            EXPECT_EQ(part.items[i].text, whole.items[i].text) << i;
            EXPECT_EQ(part.items[i].id, whole.items[i].id) << i;
        }
    });
}

struct KeyCase {
    const char* name;
    UINT id;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool editMenu;  // the text box's own items come first, the window menu their submenu
};

class MenuKeyTest : public WindowMenuTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, OpensTheMenuOfTheFocusedControl) {
    Run([&] {
        QWidget* target = Item(GetParam().id);
        target->setFocus();
        const ShownMenu shown =
            CaptureMenu([&] { QTest::keyClick(target, GetParam().key, GetParam().modifiers); });
        ASSERT_TRUE(shown.opened);
        ExpectWindowMenuFrame(WindowMenuPart(shown, GetParam().editMenu));
        EXPECT_TRUE(output_.played.empty());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyTest,
    testing::Values(KeyCase{"ShiftF10OnKana", IDC_KANA_A, Qt::Key_F10, Qt::ShiftModifier, false},
                    KeyCase{"MenuKeyOnReadAloud", IDC_READ, Qt::Key_Menu, Qt::NoModifier, false},
                    KeyCase{"ShiftF10OnText", IDC_TEXT, Qt::Key_F10, Qt::ShiftModifier, true},
                    KeyCase{"MenuKeyOnWriteBack", IDC_WRITEBACK, Qt::Key_Menu, Qt::NoModifier,
                            false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(WindowMenuTest, F10AloneOpensNothing) {
    Run([&] {
        const ShownMenu shown =
            CaptureMenu([&] { QTest::keyClick(Item(IDC_KANA_A), Qt::Key_F10); });
        EXPECT_FALSE(shown.opened);
    });
}

// A dialog of the chart's template with a group of its own, to drive the group's API.
class GroupDlg : public CDialog {
public:
    GroupDlg() : CDialog(IDD_SORONE_DIALOG) {}
    WindowMenu menu;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        GetSystemMenu(FALSE)->AppendMenu(MF_SEPARATOR);
        GetSystemMenu(FALSE)->AppendMenu(MF_STRING, IDM_ABOUTBOX, "About");
        menu.Install(*this);
        return TRUE;
    }
};

class WindowMenuGroupTest : public UiTest {
protected:
    ShownMenu Open() {
        return CaptureMenu([&] { RightClick(dlg_.GetWidget(), QPoint(2, 2)); });
    }

    GroupDlg dlg_;
};

TEST_F(WindowMenuGroupTest, ItemsSitBetweenCloseAndAboutInTheOrderAdded) {
    std::vector<bool> toggles;
    int commands = 0;
    dlg_.menu.AddSetting(QStringLiteral("Setting"), true, [&](bool on) { toggles.push_back(on); });
    dlg_.menu.AddSeparator();
    dlg_.menu.AddCommand(QStringLiteral("Command"), [&] { ++commands; });
    RunModal(dlg_, [&] {
        const ShownMenu shown = Open();
        ASSERT_EQ(shown.items.size(), 8u);
        EXPECT_EQ(shown.items[1].id, static_cast<qulonglong>(SC_CLOSE));
        EXPECT_TRUE(shown.items[2].separator);
        EXPECT_EQ(shown.items[3].text, QStringLiteral("Setting"));
        EXPECT_TRUE(shown.items[3].checkable);
        EXPECT_TRUE(shown.items[3].checked);
        EXPECT_TRUE(shown.items[4].separator);
        EXPECT_EQ(shown.items[5].text, QStringLiteral("Command"));
        EXPECT_FALSE(shown.items[5].checkable);
        EXPECT_TRUE(shown.items[6].separator);
        EXPECT_EQ(shown.items[7].text, QStringLiteral("About"));

        CaptureMenu([&] { RightClick(dlg_.GetWidget(), QPoint(2, 2)); },
                    [&](QMenu* menu) { ClickItem(menu, 3); });
        CaptureMenu([&] { RightClick(dlg_.GetWidget(), QPoint(2, 2)); },
                    [&](QMenu* menu) { ClickItem(menu, 5); });
        EXPECT_EQ(toggles, std::vector<bool>{false});
        EXPECT_EQ(commands, 1);
        EXPECT_FALSE(Open().items.at(3).checked);
    });
}

TEST_F(WindowMenuGroupTest, AnEmptyGroupLeavesTheMenuAsItWas) {
    RunModal(dlg_, [&] {
        const ShownMenu shown = Open();
        ASSERT_EQ(shown.items.size(), 4u);
        EXPECT_EQ(shown.items[0].id, static_cast<qulonglong>(SC_MOVE));
        EXPECT_EQ(shown.items[1].id, static_cast<qulonglong>(SC_CLOSE));
        EXPECT_TRUE(shown.items[2].separator);
        EXPECT_EQ(shown.items[3].text, QStringLiteral("About"));
    });
}

TEST_F(WindowMenuGroupTest, ConditionalItemsFollowTheirStateWhenTheMenuOpens) {
    bool busy = false;
    QAction* stop = dlg_.menu.AddCommand(QStringLiteral("Stop"), [] {});
    dlg_.menu.EnableWhen(stop, [&] { return busy; });
    RunModal(dlg_, [&] {
        EXPECT_FALSE(Open().items.at(3).enabled);
        busy = true;
        EXPECT_TRUE(Open().items.at(3).enabled);
        busy = false;
        EXPECT_FALSE(Open().items.at(3).enabled);
    });
}

TEST_F(WindowMenuGroupTest, ShortcutsWorkFromAnyControlOfTheWindow) {
    int commands = 0;
    dlg_.menu.AddCommand(QStringLiteral("Command"), [&] { ++commands; },
                         {QKeySequence(Qt::CTRL | Qt::Key_K)});
    RunModal(dlg_, [&] {
        QWidget* window = dlg_.GetWidget();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        for (UINT id : {IDC_KANA_A, IDC_READ, IDC_TEXT, IDC_WRITEBACK}) {
            QWidget* w = dlg_.GetDlgItem(static_cast<int>(id))->GetWidget();
            w->setFocus();
            QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier);
        }
        EXPECT_EQ(commands, 4);
        EXPECT_TRUE(output_.played.empty());
    });
}

TEST_F(WindowMenuGroupTest, TheGroupComesBackWhenTheWindowIsCreatedAgain) {
    dlg_.menu.AddCommand(QStringLiteral("Command"), [] {});
    for (int run = 0; run < 2; ++run) {
        RunModal(dlg_, [&] {
            const ShownMenu shown = Open();
            ASSERT_EQ(shown.items.size(), 6u);
            EXPECT_EQ(shown.items[3].text, QStringLiteral("Command"));
        });
    }
}

}  // namespace
