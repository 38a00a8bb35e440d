#pragma once
// CDialog: a dialog built from a dialog template of the program's resources, run modally
// (DoModal) or beside its owner (Create).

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
    // Creates the window and its controls as DoModal does and shows it without a modal loop:
    // its owner and every other window stay usable beside it. FALSE when the template does not
    // exist or the window exists already.
    BOOL Create();
    // Ends the modal loop with nResult; may be called from any handler, OnInitDialog included.
    // A dialog made by Create is hidden at once and destroyed (WM_DESTROY first, then
    // PostNcDestroy) once the handler has returned to the event loop.
    void EndDialog(int nResult);

    // The dialog's size in percent of its template's (100 unless set). The template font is
    // scaled, and with it the dialog units: every control, label and the window grow together,
    // in the template's layout. Set before DoModal, or on the running dialog, which is laid out
    // anew at once (its top-left corner stays, unless the window would then run past the edge of
    // its screen: then it moves as little as it must to lie on it).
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
    // After a dialog made by Create has been destroyed; the object itself lives on.
    virtual void PostNcDestroy() {}

    bool OnWndMsg(const MSG& msg, LRESULT& result) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The window and its controls from the template, initialised and shown; false when the
    // template does not exist or OnInitDialog ended the dialog.
    bool CreateFromTemplate(bool bModal);
    // Gives window the template font at the dialog's zoom and the template's size in its units;
    // returns the size.
    QSize ApplyTemplateFont(QWidget* window, const DialogTemplate& tmpl) const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nZoom = 100;
    std::function<void()> m_afterLayout;
    bool m_bEnded = false;
    bool m_bModeless = false;
    int m_nResult = 0;
    class QEventLoop* m_pLoop = nullptr;
};
