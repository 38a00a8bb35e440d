#pragma once
// CWnd: a window or a control of a dialog, over a Qt widget. A CWnd either owns its widget
// (a dialog's window, for as long as the dialog runs) or is attached to a control widget that
// its dialog owns (DDX_Control).

#include <memory>
#include <vector>

#include "framework/cmd_target.h"
#include "framework/messages.h"
#include "platform/win_types.h"

class QWidget;
class CDataExchange;
class CMenu;
class WindowTimers;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const;
    QWidget* GetWidget() const { return m_pWidget; }
    // The CWnd of a window handle or widget, or null.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromWidget(const QWidget* widget);

    void Attach(QWidget* widget);
    void Detach();

    int GetDlgCtrlID() const;
    // The control nID of this window, or null.
    CWnd* GetDlgItem(int nID) const;

    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void GetWindowRect(LPRECT lpRect) const;  // in screen coordinates
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPRECT lpRect) const;
    BOOL IsIconic() const;

    // Per-window timers: arming an armed id replaces it; at most one tick is pending; periods
    // under 10 ms tick every 10 ms. Only timers without a callback procedure are supported.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                      void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);
    // The period timer nIDEvent ticks at, or 0 when it is not armed.
    UINT GetTimerPeriod(UINT_PTR nIDEvent) const;

    // The window menu: Move and Close, and what the program appends. Null for a window without
    // a system menu. bRevert is not supported (the menu is never reverted).
    CMenu* GetSystemMenu(BOOL bRevert);
    // Opens the window menu at the given screen position: its items and the program's group
    // (CMenu::SetGroup).
    void ShowSystemMenu(POINT ptScreen);

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // Sends a message to this window: its message map first, then default processing.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Offers msg to the pre-translation of the top-level window it belongs to, then sends it
    // to this window unless pre-translation took it.
    void DeliverMessage(const MSG& msg);

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    bool OnWndMsg(const MSG& msg, LRESULT& result) override;
    // The system's default handling of a message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);

    // For windows that own their widget: takes it; the window gets its timers and menu anew.
    void SetOwnedWidget(std::unique_ptr<QWidget> widget);
    void DestroyOwnedWidget();

    // The template's window styles (WS_SYSMENU gives the window menu).
    DWORD m_dwStyle = 0;

private:
    QWidget* m_pWidget = nullptr;
    std::unique_ptr<QWidget> m_ownedWidget;
    std::unique_ptr<WindowTimers> m_timers;
    std::unique_ptr<CMenu> m_sysMenu;
    std::vector<MSG> m_handling;  // messages being handled, innermost last
    mutable std::vector<std::unique_ptr<CWnd>> m_itemWnds;  // GetDlgItem's unbound controls
};
