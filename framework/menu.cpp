/*
 * Keeps commands as actions of one QMenu and lends those same actions to other popups. Choosing
 * one in either place sends WM_SYSCOMMAND with its id to the owner, which must still exist then.
 */
#include "framework/menu.h"

#include <utility>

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
    return AppendMenu(nIDNewItem, QString::fromStdString(Cp932ToUtf8(lpszNewItem)));
}

BOOL CMenu::AppendMenu(UINT_PTR nIDNewItem, const QString& label) {
    QAction* action = m_menu->addAction(label);
    // AddShownItemsTo reads this id back to find SC_CLOSE.
    action->setData(QVariant::fromValue<qulonglong>(nIDNewItem));
    CWnd* owner = m_pOwner;
    QObject::connect(action, &QAction::triggered, m_menu.get(),
                     [owner, nIDNewItem] { owner->SendMessage(WM_SYSCOMMAND, nIDNewItem, 0); });
    return TRUE;
}

int CMenu::GetMenuItemCount() const { return static_cast<int>(m_menu->actions().size()); }

void CMenu::SetGroup(std::function<QList<QAction*>()> group) { m_group = std::move(group); }

// The popup gets the actions without owning them; the group is asked for anew at each call.
void CMenu::AddShownItemsTo(QMenu& popup) const {
    const QList<QAction*> items = m_menu->actions();
    const QList<QAction*> group = m_group ? m_group() : QList<QAction*>{};
    // Without an SC_CLOSE item the group goes last; with items A, Close, B the popup shows A,
    // Close, separator, group, B.
    qsizetype afterClose = items.size();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->data().toULongLong() == SC_CLOSE && !items[i]->isSeparator())
            afterClose = i + 1;
    popup.addActions(items.mid(0, afterClose));
    if (!group.isEmpty()) {
        popup.addSeparator();
        popup.addActions(group);
    }
    popup.addActions(items.mid(afterClose));
}
