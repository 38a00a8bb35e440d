#pragma once
// The application object: builds the kana chart window and runs it until it closes.

#include "framework/win_app.h"

class CSoroneApp : public CWinApp {
public:
    CSoroneApp();
    BOOL InitInstance() override;
    QString NoDisplayMessage() const override;

    DECLARE_MESSAGE_MAP(CSoroneApp)
};
