#include "framework/win_app.h"

#include <QApplication>

#include "framework/resources.h"
#include "framework/wnd.h"
#include "version.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(LPCSTR) { g_pApp = this; }

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::OnHelp() {
    if (m_pMainWnd) m_pMainWnd->WinHelp(0, HELP_CONTEXT);
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

int AfxWinMain(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SORONE_APP_ID));
    if (const VersionResource* version = FindVersionResource()) {
        QApplication::setApplicationName(QString::fromUtf8(version->productName));
        QApplication::setApplicationVersion(QString::fromUtf8(version->fileVersion));
    }
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->InitInstance()) return 0;
    return QApplication::exec();
}
