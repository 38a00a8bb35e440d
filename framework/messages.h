#pragma once
// Window message numbers, notification codes, key codes and system command ids that the
// framework delivers to windows and that windows send to each other.

#include "platform/drop.h"  // WM_DROPFILES
#include "platform/win_types.h"

#define WM_DESTROY 0x0002
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYDRAGICON 0x0037
#define WM_ICONERASEBKGND 0x0027
#define WM_SETICON 0x0080
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205

// WM_COMMAND notification codes (high word of wParam): a button click and an icon control's
// reported click share the value 0.
#define BN_CLICKED 0
#define STN_CLICKED 0

#define ICON_SMALL 0
#define ICON_BIG 1

#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_F1 0x70

// System commands; the low four bits of a command id belong to the system.
#define SC_MOVE 0xF010
#define SC_CLOSE 0xF060

#define IDOK 1
#define IDCANCEL 2

// The standard Help command (F1).
#define ID_HELP 0xE146
#define HELP_CONTEXT 0x0001

#define SW_HIDE 0
#define SW_SHOW 5

#define SM_CXICON 11
#define SM_CYICON 12

#define MF_STRING 0x0000
#define MF_SEPARATOR 0x0800
