#pragma once
// CDialog: a modal dialog built from a dialog template of the program's resources.

#include <QSize>
#include <functional>

#include "framework/wnd.h"

struct DialogTemplate;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the window and its controls from the template, calls OnInitDialog, shows the
    // window and runs a modal loop (which goes on dispatching every window's messages, timer
    // ticks included) until EndDialog; then destroys the window (WM_DESTROY first) and returns
    // the result. -1 when the template does not exist.
    virtual INT_PTR DoModal();
    // Ends the modal loop with nResult; may be called from any handler, OnInitDialog included.
    void EndDialog(int nResult);

    // The dialog's size in percent of its template's (100 unless set). The template font is
    // scaled, and with it the dialog units: every control, label and the window grow together,
    // in the template's layout. Set before DoModal, or on the running dialog, which is laid out
    // anew at once (its top-left corner stays).
    void SetZoom(int nPercent);
    int GetZoom() const { return m_nZoom; }
    // Runs after each layout in SetZoom, for a control grown beyond its template (a chart that
    // needs room for a second line); null for none. The window is laid out from the template
    // again at every SetZoom, so the adjustment is made anew each time.
    void SetAfterLayout(std::function<void()> afterLayout);

    // Exchanges data into the controls; TRUE puts the focus on the first tab-stop control.
    virtual BOOL OnInitDialog();
    // Enter without a default button: takes the controls' data and ends the dialog with IDOK.
    virtual void OnOK();
    // Esc and close requests: ends the dialog with IDCANCEL.
    virtual void OnCancel();

    // Enter clicks the default push button (the focused push button, else the template's
    // default button, else OnOK); Esc calls OnCancel.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    bool OnWndMsg(const MSG& msg, LRESULT& result) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Gives window the template font at the dialog's zoom and the template's size in its units;
    // returns the size.
    QSize ApplyTemplateFont(QWidget* window, const DialogTemplate& tmpl) const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nZoom = 100;
    std::function<void()> m_afterLayout;
    bool m_bEnded = false;
    int m_nResult = 0;
    class QEventLoop* m_pLoop = nullptr;
};
