#include "framework/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "framework/dialog_units.h"
#include "framework/dialog_widgets.h"
#include "framework/on_screen.h"
#include "framework/resources.h"
#include "framework/win_app.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

bool CDialog::CreateFromTemplate(bool bModal) {
    const DialogTemplate* tmpl = FindDialogTemplate(m_nIDTemplate);
    if (!tmpl) return false;

    // A dialog without a parent belongs to the main window, if it is not the main window.
    CWnd* owner = m_pParentWnd;
    if (!owner)
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd != this) owner = app->m_pMainWnd;
    QWidget* parentWidget = owner ? owner->GetWidget() : nullptr;

    m_dwStyle = tmpl->style;
    // A modal dialog is a child window of its owner's; one beside its owner is a window of its
    // own that the desktop keeps above the owner, and that outlives the owner's window.
    QWidget* ownerWindow = parentWidget ? parentWidget->window() : nullptr;
    auto window = std::make_unique<DialogWindow>(this, *tmpl, bModal ? ownerWindow : nullptr);
    if (!bModal && ownerWindow && ownerWindow->windowHandle()) {
        window->winId();
        window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    const QSize client = ApplyTemplateFont(window.get(), *tmpl);
    CreateDialogControls(this, window.get(), *tmpl);
    window->setWindowModality(bModal ? Qt::ApplicationModal : Qt::NonModal);
    // Placed by the framework: centred on the owner, or on the screen; a dialog beside its owner
    // goes to the owner's right (or left) where the screen has room, leaving the owner in view.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 800, 600);
    const QRect area = parentWidget ? parentWidget->window()->geometry() : screen;
    QPoint at = area.center() - QPoint(client.width() / 2, client.height() / 2);
    if (!bModal && ownerWindow)
        at = BesidePosition(ownerWindow->frameGeometry(), client, screen).value_or(at);
    window->move(at);
    SetOwnedWidget(std::move(window));

    m_bEnded = false;
    m_bModeless = !bModal;
    m_nResult = 0;
    const BOOL bFocusFirst = OnInitDialog();
    if (m_bEnded) return false;
    GetWidget()->show();
    if (bFocusFirst) {
        for (QWidget* w : GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(GetWidget())) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return true;
}

INT_PTR CDialog::DoModal() {
    if (!FindDialogTemplate(m_nIDTemplate)) return -1;
    if (CreateFromTemplate(true) && !m_bEnded) {
        QEventLoop loop;
        m_pLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_pLoop = nullptr;
    }
    if (GetWidget()) {
        GetWidget()->hide();
        SendMessage(WM_DESTROY);
        DestroyOwnedWidget();
    }
    return m_nResult;
}

BOOL CDialog::Create() {
    if (GetWidget() || !FindDialogTemplate(m_nIDTemplate)) return FALSE;
    if (CreateFromTemplate(false)) return TRUE;
    // Ended in OnInitDialog: its destruction is under way.
    return FALSE;
}

void CDialog::SetZoom(int nPercent) {
    m_nZoom = nPercent;
    QWidget* window = GetWidget();
    const DialogTemplate* tmpl = FindDialogTemplate(m_nIDTemplate);
    if (!window || !tmpl) return;
    ApplyTemplateFont(window, *tmpl);
    LayoutDialogControls(window, *tmpl);
    if (m_afterLayout) m_afterLayout();
    // Grown past the screen's edge: back onto it.
    if (window->isVisible()) KeepOnScreen(window);
}

void CDialog::SetAfterLayout(std::function<void()> afterLayout) {
    m_afterLayout = std::move(afterLayout);
}

QSize CDialog::ApplyTemplateFont(QWidget* window, const DialogTemplate& tmpl) const {
    window->setFont(DialogFont(tmpl.fontName, tmpl.pointSize, m_nZoom));
    const QSize size =
        DialogUnitsToPixels(BaseUnitsOf(window->font()), tmpl.x, tmpl.y, tmpl.cx, tmpl.cy).size();
    window->setFixedSize(size);
    return size;
}

void CDialog::EndDialog(int nResult) {
    m_nResult = nResult;
    const bool bEndedBefore = std::exchange(m_bEnded, true);
    // The window disappears at once; it is destroyed when the modal loop has ended, or (made by
    // Create) once the handler that ends it has returned: not under its own feet.
    QWidget* window = GetWidget();
    if (window) window->hide();
    if (m_pLoop) m_pLoop->exit(nResult);
    if (m_bModeless && window && !bEndedBefore) {
        QTimer::singleShot(0, window, [this] {
            SendMessage(WM_DESTROY);
            DestroyOwnedWidget();
            PostNcDestroy();
        });
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || !GetWidget()) return FALSE;
    if (pMsg->wParam == VK_ESCAPE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return TRUE;
    }
    if (pMsg->wParam != VK_RETURN) return FALSE;
    // The focused push button is the default button while it has the focus.
    QPushButton* target = nullptr;
    auto* focused = qobject_cast<QPushButton*>(GetWidget()->focusWidget());
    if (focused && !focused->isCheckable() && focused->window() == GetWidget()) target = focused;
    if (!target) {
        for (QPushButton* b : GetWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (b->isDefault()) target = b;
    }
    if (target) {
        if (target->isEnabled())
            SendMessage(WM_COMMAND,
                        MAKEWPARAM(target->property("soroneCtrlId").toInt(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(target));
    } else {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    }
    return TRUE;
}

bool CDialog::OnWndMsg(const MSG& msg, LRESULT& result) {
    if (msg.message == WM_COMMAND && HIWORD(msg.wParam) == BN_CLICKED) {
        switch (LOWORD(msg.wParam)) {
            case IDOK:
                OnOK();
                result = 0;
                return true;
            case IDCANCEL:
                OnCancel();
                result = 0;
                return true;
            default:
                break;
        }
    }
    return CWnd::OnWndMsg(msg, result);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
