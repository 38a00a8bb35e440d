#include "framework/data_exchange.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "framework/wnd.h"
#include "platform/encoding.h"

namespace {

template <class W>
W* Item(CDataExchange* pDX, int nIDC) {
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    return item ? qobject_cast<W*>(item->GetWidget()) : nullptr;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.GetWidget()) return;
    if (CWnd* item = pDX->m_pDlgWnd->GetDlgItem(nIDC)) rControl.Attach(item->GetWidget());
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    auto* edit = Item<QLineEdit>(pDX, nIDC);
    if (!edit) return;
    if (pDX->m_bSaveAndValidate)
        value = CString(Utf8ToCp932(edit->text().toStdString()));
    else
        edit->setText(QString::fromStdString(Cp932ToUtf8(value.str())));
}

void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value) {
    auto* button = Item<QAbstractButton>(pDX, nIDC);
    if (!button) return;
    if (pDX->m_bSaveAndValidate)
        value = button->isChecked() ? TRUE : FALSE;
    else
        button->setChecked(value != FALSE);
}
