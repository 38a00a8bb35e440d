#include "ui/sorone_app.h"

#include "ui/sorone_dlg.h"

std::span<const MessageMapEntry<CSoroneApp>> CSoroneApp::GetMessageMap() {
    static const MessageMapEntry<CSoroneApp> entries[] = {
        {WM_COMMAND, ID_HELP, &CWinApp::OnHelp},
    };
    return entries;
}

IMPLEMENT_MESSAGE_MAP(CSoroneApp, CWinApp)

CSoroneApp::CSoroneApp() : CWinApp(nullptr) {}

BOOL CSoroneApp::InitInstance() {
    Enable3dControls();
    CSoroneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
