#pragma once
// CPaintDC: the painting of a window during its WM_PAINT handler, over a QPainter.

#include <QPainter>

#include "platform/win_types.h"

class CWnd;

class CPaintDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() { return reinterpret_cast<HDC>(this); }
    static CPaintDC* FromHandle(HDC hDC) { return reinterpret_cast<CPaintDC*>(hDC); }

    // Draws the icon's large image with its top-left corner at x, y.
    BOOL DrawIcon(int x, int y, HICON hIcon);
    QPainter& painter() { return m_painter; }

private:
    QPainter m_painter;
};
