/*
 * Runs the About box as a timer-driven state machine. OnInitDialog hides every picture but the
 * up-right rocket, takes that one's rectangle as the starting point and starts the timer. In
 * flight, OnTimer shifts m_rcIcon, picks the next state at an edge, then shows and moves that
 * state's picture. OnCatch, shared by the four rocket controls, enters state 4, in which OnTimer
 * counts ticks until it ends the dialog.
 */
#include "ui/about_dlg.h"

#include "framework/data_exchange.h"

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerPeriod = 1;  // milliseconds; the timers' floor makes it 10

}  // namespace

std::span<const MessageMapEntry<CAboutDlg>> CAboutDlg::GetMessageMap() {
    static const MessageMapEntry<CAboutDlg> entries[] = {
        {WM_DESTROY, 0, &CAboutDlg::OnDestroy},
        {WM_TIMER, 0, &CAboutDlg::OnTimer},
        {WM_COMMAND, IDC_ROCKET_UR, &CAboutDlg::OnCatch},
        {WM_COMMAND, IDC_ROCKET_DR, &CAboutDlg::OnCatch},
        {WM_COMMAND, IDC_ROCKET_DL, &CAboutDlg::OnCatch},
        {WM_COMMAND, IDC_ROCKET_UL, &CAboutDlg::OnCatch},
    };
    return entries;
}

IMPLEMENT_MESSAGE_MAP(CAboutDlg, CDialog)

CAboutDlg::CAboutDlg()
    : CDialog(IDD, nullptr), m_rcIcon{0, 0, 0, 0}, m_nTimer(0), m_nCount(0), m_nState(0) {
    // The index is the state, so this order must match the switch in OnTimer: 0 flies up-right, 1
    // down-right, 2 down-left, 3 up-left.
    m_pIcon[0] = &m_ctlRocketUR;
    m_pIcon[1] = &m_ctlRocketDR;
    m_pIcon[2] = &m_ctlRocketDL;
    m_pIcon[3] = &m_ctlRocketUL;
    m_pIcon[4] = &m_ctlExplosion;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPLOSION, m_ctlExplosion);
    DDX_Control(pDX, IDC_ROCKET_UL, m_ctlRocketUL);
    DDX_Control(pDX, IDC_ROCKET_DL, m_ctlRocketDL);
    DDX_Control(pDX, IDC_ROCKET_DR, m_ctlRocketDR);
    DDX_Control(pDX, IDC_ROCKET_UR, m_ctlRocketUR);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    m_nState = 0;
    m_ctlRocketDR.ShowWindow(SW_HIDE);
    m_ctlRocketDL.ShowWindow(SW_HIDE);
    m_ctlRocketUL.ShowWindow(SW_HIDE);
    m_ctlExplosion.ShowWindow(SW_HIDE);

    // MoveWindow places a child in its parent's client coordinates, so the screen rectangle is
    // converted once, here.
    m_pIcon[0]->GetWindowRect(&m_rcIcon);
    ScreenToClient(&m_rcIcon);

    m_nTimer = SetTimer(kTimerId, kTimerPeriod, nullptr);
    // Without its timer the rocket could never be caught and the box never closed.
    if (m_nTimer == 0) EndDialog(IDCANCEL);
    return TRUE;
}

// Enter and Escape would otherwise close the box without a catch, so both handlers stay empty.
void CAboutDlg::OnOK() {}

void CAboutDlg::OnCancel() {}

void CAboutDlg::OnDestroy() {
    CDialog::OnDestroy();
    KillTimer(m_nTimer);
}

// The four edge tests are strict, so the rocket turns once it is a pixel outside: in a client area
// 200 wide, a right edge at 200 flies on and one at 201 turns.
BOOL CAboutDlg::HitRight() {
    RECT rc;
    GetClientRect(&rc);
    return m_rcIcon.right > rc.right;
}

BOOL CAboutDlg::HitLeft() {
    RECT rc;
    GetClientRect(&rc);
    return m_rcIcon.left < rc.left;
}

BOOL CAboutDlg::HitTop() {
    RECT rc;
    GetClientRect(&rc);
    return m_rcIcon.top < rc.top;
}

BOOL CAboutDlg::HitBottom() {
    RECT rc;
    GetClientRect(&rc);
    return m_rcIcon.bottom > rc.bottom;
}

namespace {

void OffsetRect(RECT& rc, int dx, int dy) {
    rc.left += dx;
    rc.right += dx;
    rc.top += dy;
    rc.bottom += dy;
}

}  // namespace

void CAboutDlg::OnTimer(UINT_PTR nIDEvent) {
    int s = m_nState;
    switch (m_nState) {
        case 0:
            OffsetRect(m_rcIcon, +1, -1);
            // A bounce flips one axis: off the right edge up-right becomes up-left (3), off the
            // top it becomes down-right (1). In a corner the side edge wins and the other edge is
            // found on the next tick.
            if (HitRight())
                s = 3;
            else if (HitTop())
                s = 1;
            break;
        case 1:
            OffsetRect(m_rcIcon, +1, +1);
            if (HitRight())
                s = 2;
            else if (HitBottom())
                s = 0;
            break;
        case 2:
            OffsetRect(m_rcIcon, -1, +1);
            if (HitLeft())
                s = 1;
            else if (HitBottom())
                s = 3;
            break;
        case 3:
            OffsetRect(m_rcIcon, -1, -1);
            if (HitLeft())
                s = 0;
            else if (HitTop())
                s = 2;
            break;
        case 4:
            m_nCount += 1;
            if (m_nCount > 200) {
                EndDialog(1);
                return;
            }
            break;
        default:
            break;
    }
    if (s != m_nState) m_pIcon[m_nState]->ShowWindow(SW_HIDE);
    m_pIcon[s]->ShowWindow(SW_SHOW);
    m_nState = s;
    m_pIcon[s]->MoveWindow(&m_rcIcon, TRUE);
    CDialog::OnTimer(nIDEvent);
}

void CAboutDlg::OnCatch() {
    // m_nState still names the flying rocket here; once it is 4, that picture could no longer be
    // found and would stay beside the explosion.
    m_pIcon[m_nState]->ShowWindow(SW_HIDE);
    m_nState = 4;
    m_nCount = 0;
    m_pIcon[4]->MoveWindow(&m_rcIcon, TRUE);
    m_pIcon[4]->ShowWindow(SW_SHOW);
}
