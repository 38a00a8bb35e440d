#pragma once
// Dialog templates as data: the window's caption, font, place and styles, and its controls
// with ids, classes, labels, places and sizes in dialog units, in tab order.

#include <span>

#include "platform/win_types.h"

// Window styles.
#define WS_POPUP 0x80000000u
#define WS_VISIBLE 0x10000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_SYSMENU 0x00080000u
#define WS_TABSTOP 0x00010000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_CHILD 0x40000000u
#define DS_MODALFRAME 0x0080u
#define DS_SETFONT 0x0040u

// Extended window styles.
#define WS_EX_DLGMODALFRAME 0x0001u
#define WS_EX_ACCEPTFILES 0x0010u
#define WS_EX_APPWINDOW 0x40000u

// Button styles.
#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_PUSHLIKE 0x1000u
#define BS_FLAT 0x8000u

// Edit styles.
#define ES_AUTOHSCROLL 0x0080u

// Static styles.
#define SS_ICON 0x0003u
#define SS_NOTIFY 0x0100u

enum class ControlClass { Button, Edit, Static };

struct DialogItem {
    UINT id;
    ControlClass cls;
    const char* text;  // UTF-8; for an icon control "#<icon group>"
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
};

struct DialogTemplate {
    UINT id;
    const char* caption;   // UTF-8
    const char* fontName;  // UTF-8
    int pointSize;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
    std::span<const DialogItem> items;  // in tab order
};

// The transparent background of an icon control is kept as an extended style.
#define WS_EX_TRANSPARENT 0x0020u
