#include "framework/menu.h"

#include "framework/messages.h"
#include "framework/wnd.h"
#include "platform/encoding.h"

CMenu::CMenu(CWnd* pOwner) : m_pOwner(pOwner), m_menu(std::make_unique<QMenu>()) {}

CMenu::~CMenu() = default;

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    if (nFlags & MF_SEPARATOR) {
        m_menu->addSeparator();
        return TRUE;
    }
    if (!lpszNewItem) return FALSE;
    QAction* action = m_menu->addAction(QString::fromStdString(Cp932ToUtf8(lpszNewItem)));
    action->setData(QVariant::fromValue<qulonglong>(nIDNewItem));
    CWnd* owner = m_pOwner;
    QObject::connect(action, &QAction::triggered, m_menu.get(),
                     [owner, nIDNewItem] { owner->SendMessage(WM_SYSCOMMAND, nIDNewItem, 0); });
    return TRUE;
}

int CMenu::GetMenuItemCount() const { return static_cast<int>(m_menu->actions().size()); }
