#pragma once
// Dialog data exchange: moving values between a dialog's controls and its fields.

#include "framework/cstring.h"
#include "platform/win_types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to fields
    CWnd* m_pDlgWnd;
};

// Binds rControl to control nIDC of the dialog (once; later exchanges leave it bound).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The edit box's text to and from a CP932 string; characters CP932 lacks become "?".
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A check box's state to and from 0 or 1.
void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value);
