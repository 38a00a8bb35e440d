#pragma once
// The About box: a rocket flies across it one pixel per tick and bounces off its edges; a click
// on the rocket turns it into an explosion, and the box closes on the 201st tick after that.

#include "framework/controls.h"
#include "framework/dialog.h"
#include "res/resource_ids.h"

class CDataExchange;

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    enum { IDD = IDD_ABOUTBOX };

    CStatic* m_pIcon[5];  // the picture of state i
    RECT m_rcIcon;        // where the rocket is, in client coordinates
    UINT_PTR m_nTimer;
    std::uint32_t m_nCount;  // ticks since the catch
    int m_nState;            // 0 to 3: direction of flight; 4: caught
    CStatic m_ctlExplosion;
    CStatic m_ctlRocketUL;
    CStatic m_ctlRocketDL;
    CStatic m_ctlRocketDR;
    CStatic m_ctlRocketUR;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnCatch();

private:
    BOOL HitRight();
    BOOL HitLeft();
    BOOL HitTop();
    BOOL HitBottom();

    DECLARE_MESSAGE_MAP(CAboutDlg)
};
