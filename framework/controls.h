#pragma once
// The control classes the dialogs bind with DDX_Control: the edit box and the static control
// (an icon that may report clicks).

#include "framework/wnd.h"

class CEdit : public CWnd {};

class CStatic : public CWnd {};
