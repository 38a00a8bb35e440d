#pragma once
// CWinApp: the program's one global application object. AfxWinMain, the framework's entry,
// creates the Qt application, calls InitInstance and ends the program when it returns FALSE.

#include <QString>

#include "framework/cmd_target.h"
#include "platform/win_types.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // The Help command: asks the main window for help.
    void OnHelp();
    // Three-dimensional controls are the desktop's own here: nothing to turn on.
    BOOL Enable3dControls() { return TRUE; }
    // The one line AfxWinMain prints, before ending the program with status 1, when there is no
    // display to show windows on.
    virtual QString NoDisplayMessage() const;

    CWnd* m_pMainWnd = nullptr;
};

// The application object, or null.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Without a display (no Wayland or X11 session to connect to, and no Qt platform chosen), prints
// the application's NoDisplayMessage and returns 1 instead of starting. A Wayland session is
// used natively, with X11 as the fallback.
int AfxWinMain(int argc, char** argv);
