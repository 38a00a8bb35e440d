#pragma once
// The window menu's own group: the settings and commands this program adds to the window menu,
// shown between Close and the About item (Move, Close, separator, the group, separator, About).
// Each feature adds its items here; the window installs the group once its widget exists and
// wires each item to its handler.
//
//   WindowMenu menu;
//   menu.AddSetting(tr("Romaji"), settings.Get(setting::kRomaji), [&](bool on) { ... });
//   QAction* stop = menu.AddCommand(tr("Stop reading"), [&] { ... });
//   menu.EnableWhen(stop, [&] { return reading; });
//   menu.Install(window);  // in OnInitDialog
//
// Items keep the order they are added in; AddSeparator sets off a sub-group.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CWnd;
class QAction;

class WindowMenu {
public:
    WindowMenu();
    ~WindowMenu();
    WindowMenu(const WindowMenu&) = delete;
    WindowMenu& operator=(const WindowMenu&) = delete;

    // A checkable item showing a setting that is on or off; toggled(on) runs when the user
    // flips it (not when the program sets it with setChecked).
    QAction* AddSetting(const QString& text, bool bChecked, std::function<void(bool)> toggled);
    // A command; its shortcuts work wherever the focus is in the window.
    QAction* AddCommand(const QString& text, std::function<void()> triggered,
                        const QList<QKeySequence>& shortcuts = {});
    void AddSeparator();
    // The item is enabled only while enabled() holds: asked each time the menu opens and on
    // Refresh.
    void EnableWhen(QAction* item, std::function<bool()> enabled);
    // Asks every EnableWhen condition again (for items with shortcuts, after a change of state).
    void Refresh();

    // Shows the group in window's window menu and makes its shortcuts work in window; called
    // each time the window's widget is created (OnInitDialog).
    void Install(CWnd& window);

    // The items in order, separators included, with their states refreshed.
    QList<QAction*> Items();

private:
    std::unique_ptr<QObject> m_owner;  // parent of the actions
    QList<QAction*> m_items;
    std::vector<std::pair<QAction*, std::function<bool()>>> m_conditions;
};
