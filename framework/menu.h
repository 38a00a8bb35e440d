#pragma once
// CMenu: a window's menu, over a Qt menu. Choosing an item sends its window WM_SYSCOMMAND with
// the item's id.

#include <QMenu>
#include <memory>

#include "platform/win_types.h"

class CWnd;

class CMenu {
public:
    explicit CMenu(CWnd* pOwner);
    ~CMenu();

    // MF_SEPARATOR, or MF_STRING with an id and a CP932 label ("&" marks the mnemonic).
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    int GetMenuItemCount() const;

    QMenu* GetQMenu() { return m_menu.get(); }

private:
    CWnd* m_pOwner;
    std::unique_ptr<QMenu> m_menu;
};
