#pragma once
// CWinApp: the program's one global application object. AfxWinMain, the framework's entry,
// creates the Qt application, calls InitInstance and ends the program when it returns FALSE.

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

    CWnd* m_pMainWnd = nullptr;
};

// The application object, or null.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

int AfxWinMain(int argc, char** argv);
