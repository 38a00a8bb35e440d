#include "ui/sorone_app.h"

#include <QCoreApplication>

#include "sound/kana_sound.h"
#include "ui/sorone_dlg.h"
#include "ui/translations.h"

std::span<const MessageMapEntry<CSoroneApp>> CSoroneApp::GetMessageMap() {
    static const MessageMapEntry<CSoroneApp> entries[] = {
        {WM_COMMAND, ID_HELP, &CWinApp::OnHelp},
    };
    return entries;
}

IMPLEMENT_MESSAGE_MAP(CSoroneApp, CWinApp)

CSoroneApp::CSoroneApp() : CWinApp(nullptr) {}

QString CSoroneApp::NoDisplayMessage() const {
    return TranslateBeforeStart(
        "CSoroneApp", QT_TRANSLATE_NOOP("CSoroneApp",
                                        "sorone: no display to show the window on (no Wayland "
                                        "or X11 session found)"));
}

BOOL CSoroneApp::InitInstance() {
    InstallTranslations();
    Enable3dControls();
    // The sound output is opened while the window comes up, so that the first kana clicked
    // does not wait for it (nor for an idle sound server's sink to wake).
    OpenKanaSoundOutputAhead();
    CSoroneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
