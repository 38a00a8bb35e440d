#include "framework/wnd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <unordered_map>

#include "framework/data_exchange.h"
#include "framework/dialog_template.h"
#include "framework/icon.h"
#include "framework/menu.h"
#include "framework/paint_dc.h"
#include "framework/win_app.h"
#include "framework/window_timers.h"

namespace {

// Which CWnd stands for which widget.
std::unordered_map<const QWidget*, CWnd*>& windows() {
    static std::unordered_map<const QWidget*, CWnd*> m;
    return m;
}

const char* const kCtrlIdProperty = "soroneCtrlId";

}  // namespace

bool CCmdTarget::OnWndMsg(const MSG&, LRESULT&) { return false; }

void CCmdTarget::BeginWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

void CCmdTarget::EndWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

CWnd::CWnd() = default;

CWnd::~CWnd() {
    Detach();
    DestroyOwnedWidget();
}

HWND CWnd::GetSafeHwnd() const { return reinterpret_cast<HWND>(m_pWidget); }

CWnd* CWnd::FromHandle(HWND hWnd) { return FromWidget(reinterpret_cast<const QWidget*>(hWnd)); }

CWnd* CWnd::FromWidget(const QWidget* widget) {
    auto it = windows().find(widget);
    return it == windows().end() ? nullptr : it->second;
}

void CWnd::Attach(QWidget* widget) {
    Detach();
    m_pWidget = widget;
    if (widget) windows()[widget] = this;
}

void CWnd::Detach() {
    if (!m_pWidget) return;
    auto it = windows().find(m_pWidget);
    if (it != windows().end() && it->second == this) windows().erase(it);
    m_pWidget = nullptr;
}

void CWnd::SetOwnedWidget(std::unique_ptr<QWidget> widget) {
    DestroyOwnedWidget();
    m_ownedWidget = std::move(widget);
    Attach(m_ownedWidget.get());
}

void CWnd::DestroyOwnedWidget() {
    if (m_timers) m_timers->KillAll();
    m_timers.reset();
    m_sysMenu.reset();
    m_itemWnds.clear();
    if (!m_ownedWidget) return;
    // Controls bound to members by DDX_Control outlive the widgets; let go of them first.
    for (QWidget* child : m_ownedWidget->findChildren<QWidget*>())
        if (CWnd* w = FromWidget(child)) w->Detach();
    Detach();
    m_ownedWidget.reset();
}

int CWnd::GetDlgCtrlID() const {
    return m_pWidget ? m_pWidget->property(kCtrlIdProperty).toInt() : 0;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!m_pWidget) return nullptr;
    for (QWidget* child : m_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant id = child->property(kCtrlIdProperty);
        if (!id.isValid() || id.toInt() != nID) continue;
        if (CWnd* w = FromWidget(child)) return w;
        auto& item = m_itemWnds.emplace_back(std::make_unique<CWnd>());
        item->Attach(child);
        return item.get();
    }
    return nullptr;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_pWidget) return FALSE;
    const BOOL wasVisible = m_pWidget->isVisible();
    m_pWidget->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (!m_pWidget) return;
    m_pWidget->setGeometry(x, y, nWidth, nHeight);
    if (bRepaint) m_pWidget->update();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (!m_pWidget) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    const QRect r = m_pWidget->isWindow()
                        ? m_pWidget->frameGeometry()
                        : QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size());
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    *lpRect = m_pWidget ? RECT{0, 0, m_pWidget->width(), m_pWidget->height()} : RECT{0, 0, 0, 0};
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    if (!m_pWidget) return;
    const QPoint origin = m_pWidget->mapToGlobal(QPoint(0, 0));
    lpRect->left -= origin.x();
    lpRect->right -= origin.x();
    lpRect->top -= origin.y();
    lpRect->bottom -= origin.y();
}

BOOL CWnd::IsIconic() const { return m_pWidget && m_pWidget->isMinimized(); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                        void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
    if (!m_pWidget || lpfnTimer) return 0;
    if (!m_timers) {
        m_timers = std::make_unique<WindowTimers>([this](UINT_PTR nID) {
            DeliverMessage(MSG{GetSafeHwnd(), WM_TIMER, nID, 0});
        });
    }
    return m_timers->Arm(nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return m_timers ? m_timers->Kill(nIDEvent) : FALSE; }

UINT CWnd::GetTimerPeriod(UINT_PTR nIDEvent) const {
    return m_timers ? m_timers->Period(nIDEvent) : 0;
}

CMenu* CWnd::GetSystemMenu(BOOL) {
    if (!m_pWidget || !(m_dwStyle & WS_SYSMENU)) return nullptr;
    if (!m_sysMenu) {
        m_sysMenu = std::make_unique<CMenu>(this);
        // Named as the desktop names a window's Move and Close items: Qt's own translations
        // carry those names (for its subwindows' menus) in the desktop's language.
        const char* const qtContext = "QMdiSubWindow";
        const char* const move = "&Move";
        const char* const close = "&Close";
        m_sysMenu->AppendMenu(SC_MOVE, QCoreApplication::translate(qtContext, move));
        m_sysMenu->AppendMenu(SC_CLOSE, QCoreApplication::translate(qtContext, close));
    }
    return m_sysMenu.get();
}

void CWnd::ShowSystemMenu(POINT ptScreen) {
    CMenu* menu = GetSystemMenu(FALSE);
    if (!menu) return;
    // Parented to the window, so that the desktop places it as the window's own popup.
    QMenu popup(m_pWidget->window());
    menu->AddShownItemsTo(popup);
    popup.exec(QPoint(ptScreen.x, ptScreen.y));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG msg{GetSafeHwnd(), message, wParam, lParam};
    m_handling.push_back(msg);
    LRESULT result = 0;
    if (!OnWndMsg(msg, result)) result = DefWindowProc(message, wParam, lParam);
    m_handling.pop_back();
    return result;
}

void CWnd::DeliverMessage(const MSG& msg) {
    MSG m = msg;
    CWnd* top = m_pWidget ? FromWidget(m_pWidget->window()) : nullptr;
    if (top && top->PreTranslateMessage(&m)) return;
    SendMessage(m.message, m.wParam, m.lParam);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::WinHelp(DWORD_PTR, UINT) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::DoDataExchange(CDataExchange*) {}

bool CWnd::OnWndMsg(const MSG& msg, LRESULT& result) {
    // Commands no window handles go to the application.
    if (msg.message == WM_COMMAND)
        if (CWinApp* app = AfxGetApp()) return app->OnWndMsg(msg, result);
    return false;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_MOVE:
                    if (m_pWidget && m_pWidget->windowHandle())
                        m_pWidget->windowHandle()->startSystemMove();
                    break;
                case SC_CLOSE:
                    SendMessage(WM_CLOSE);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_SETICON: {
            if (!m_pWidget || wParam != ICON_BIG) return 0;
            m_pWidget->setWindowIcon(IconOf(reinterpret_cast<HICON>(lParam)));
            return 0;
        }
        case WM_ICONERASEBKGND:
            if (auto* dc = CPaintDC::FromHandle(reinterpret_cast<HDC>(wParam)); dc && m_pWidget)
                dc->painter().fillRect(m_pWidget->rect(), m_pWidget->palette().window());
            return 1;
        default:
            return 0;
    }
}

LRESULT CWnd::Default() {
    if (m_handling.empty()) return 0;
    const MSG msg = m_handling.back();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
