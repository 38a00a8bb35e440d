#include "ui/window_menu.h"

#include <QAction>
#include <QWidget>
#include <utility>

#include "framework/menu.h"
#include "framework/wnd.h"

WindowMenu::WindowMenu() : m_owner(std::make_unique<QObject>()) {}

WindowMenu::~WindowMenu() = default;

QAction* WindowMenu::AddSetting(const QString& text, bool bChecked,
                                std::function<void(bool)> toggled) {
    auto* action = new QAction(text, m_owner.get());
    action->setCheckable(true);
    action->setChecked(bChecked);
    // triggered, not toggled: only the user's choice runs the handler.
    QObject::connect(action, &QAction::triggered, m_owner.get(), std::move(toggled));
    m_items.push_back(action);
    return action;
}

QAction* WindowMenu::AddCommand(const QString& text, std::function<void()> triggered,
                                const QList<QKeySequence>& shortcuts) {
    auto* action = new QAction(text, m_owner.get());
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, m_owner.get(),
                     [f = std::move(triggered)](bool) { f(); });
    m_items.push_back(action);
    return action;
}

void WindowMenu::AddSeparator() {
    auto* action = new QAction(m_owner.get());
    action->setSeparator(true);
    m_items.push_back(action);
}

void WindowMenu::EnableWhen(QAction* item, std::function<bool()> enabled) {
    item->setEnabled(enabled());
    m_conditions.emplace_back(item, std::move(enabled));
}

void WindowMenu::Refresh() {
    for (auto& [item, enabled] : m_conditions) item->setEnabled(enabled());
}

void WindowMenu::Install(CWnd& window) {
    QWidget* widget = window.GetWidget();
    if (!widget) return;
    for (QAction* item : std::as_const(m_items))
        if (!item->shortcuts().isEmpty()) widget->addAction(item);
    if (CMenu* menu = window.GetSystemMenu(FALSE)) menu->SetGroup([this] { return Items(); });
}

QList<QAction*> WindowMenu::Items() {
    Refresh();
    return m_items;
}
