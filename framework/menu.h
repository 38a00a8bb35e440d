#pragma once
// CMenu: a window's menu, over a Qt menu. Choosing an item sends its window WM_SYSCOMMAND with
// the item's id.
//
// The window menu also shows the program's own group of items (settings and commands that are
// Qt actions of their own): between Close and the items appended after it, set off by a
// separator. The group is not one of the menu's items; it is added each time the menu is shown.

#include <QList>
#include <QMenu>
#include <functional>
#include <memory>

#include "platform/win_types.h"

class CWnd;

class CMenu {
public:
    explicit CMenu(CWnd* pOwner);
    ~CMenu();

    // MF_SEPARATOR, or MF_STRING with an id and a CP932 label ("&" marks the mnemonic).
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    // A string item with a label in Qt's own string (for the framework's items, whose labels
    // may hold characters CP932 lacks).
    BOOL AppendMenu(UINT_PTR nIDNewItem, const QString& label);
    int GetMenuItemCount() const;

    QMenu* GetQMenu() { return m_menu.get(); }

    // The group shown after Close; group() is asked for its items each time the menu is shown.
    void SetGroup(std::function<QList<QAction*>()> group);
    // Adds the items as the menu shows them to popup: the menu's items up to Close, a separator
    // and the group's items (when there are any), then the rest of the menu's items.
    void AddShownItemsTo(QMenu& popup) const;

private:
    CWnd* m_pOwner;
    std::unique_ptr<QMenu> m_menu;
    std::function<QList<QAction*>()> m_group;
};
