#include "ui/sorone_dlg.h"

#include <array>
#include <utility>

#include "framework/data_exchange.h"
#include "framework/menu.h"
#include "framework/paint_dc.h"
#include "framework/resources.h"
#include "res/sorone_rc.h"
#include "sound/kana_sound.h"
#include "ui/about_dlg.h"

CSoroneDlg::CSoroneDlg(CWnd* pParent) : CDialog(IDD, pParent), m_nPos(0), m_bWriteBack(FALSE) {
    m_hIcon = LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON),
                        MAKEINTRESOURCE(IDR_MAINFRAME));
}

template <int k>
void CSoroneDlg::OnKana() {
    PlayKanaSound(k);
}

std::span<const MessageMapEntry<CSoroneDlg>> CSoroneDlg::GetMessageMap() {
    constexpr std::size_t kChart = 49;
    static const auto entries = [] {
        std::array<MessageMapEntry<CSoroneDlg>, kChart + 4> a{};
        a[0] = {WM_SYSCOMMAND, 0, &CSoroneDlg::OnSysCommand};
        a[1] = {WM_PAINT, 0, &CSoroneDlg::OnPaint};
        a[2] = {WM_QUERYDRAGICON, 0, &CSoroneDlg::OnQueryDragIcon};
        // One handler per chart button, each playing its own clip.
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            ((a[3 + K] = {WM_COMMAND, ChartButtonId(static_cast<int>(K)),
                          &CSoroneDlg::OnKana<static_cast<int>(K)>}),
             ...);
        }
        (std::make_index_sequence<kChart>{});
        a[3 + kChart] = {WM_TIMER, 0, &CSoroneDlg::OnReadTimer};
        return a;
    }();
    return entries;
}

IMPLEMENT_MESSAGE_MAP(CSoroneDlg, CDialog)

void CSoroneDlg::WinHelp(DWORD_PTR, UINT) {}

void CSoroneDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT, m_ctlText);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Check(pDX, IDC_WRITEBACK, m_bWriteBack);
}

BOOL CSoroneDlg::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }

BOOL CSoroneDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    return TRUE;
}

void CSoroneDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CSoroneDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        RECT rect;
        GetClientRect(&rect);
        const int x = (rect.right - rect.left - cxIcon + 1) / 2;
        const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}

HCURSOR CSoroneDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CSoroneDlg::OnReadTimer(UINT_PTR nIDEvent) {
    ReaderTick(static_cast<UINT>(nIDEvent), m_strQueue, m_nPos, *this);
}

void CSoroneDlg::PlayReaderClip(int nClip) { PlayKanaSound(nClip); }

void CSoroneDlg::StopReadTimer() { KillTimer(TIMER_READ); }
