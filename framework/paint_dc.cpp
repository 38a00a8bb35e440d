#include "framework/paint_dc.h"

#include <QWidget>

#include "framework/icon.h"
#include "framework/messages.h"
#include "framework/resources.h"
#include "framework/wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_painter(pWnd->GetWidget()) {}

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    if (!hIcon || !m_painter.isActive()) return FALSE;
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    m_painter.drawPixmap(x, y, IconOf(hIcon).pixmap(cx, cy));
    return TRUE;
}
