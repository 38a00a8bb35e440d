#include "ui/chart_tooltips.h"

#include <QCoreApplication>
#include <QWidget>

#include "framework/wnd.h"
#include "reading/reader.h"
#include "reading/romaji.h"
#include "res/resource_ids.h"
#include "res/sorone_rc.h"

namespace {

void SetToolTip(CWnd& window, UINT nID, const QString& text) {
    if (CWnd* item = window.GetDlgItem(static_cast<int>(nID)))
        if (QWidget* w = item->GetWidget()) w->setToolTip(text);
}

}  // namespace

void SetChartToolTips(CWnd& window) {
    for (int k = 0; k < SOUND_QUESTION; ++k) {
        const std::string_view romaji = ClipRomajiLabel(k);
        SetToolTip(window, ChartButtonId(k),
                   QString::fromUtf8(romaji.data(), static_cast<qsizetype>(romaji.size())));
    }
    SetToolTip(window, IDC_QUESTION,
               QCoreApplication::translate("ChartToolTips",
                                           "The question sound, for characters without a sound"));
    SetToolTip(window, IDC_READ,
               QCoreApplication::translate("ChartToolTips", "Read the text aloud (Enter)"));
    SetToolTip(window, IDC_WRITEBACK,
               QCoreApplication::translate("ChartToolTips",
                                           "When pressed, reading aloud shows the reading in the "
                                           "box"));
    SetToolTip(window, IDC_TEXT,
               QCoreApplication::translate("ChartToolTips",
                                           "Japanese text to read aloud; text files can be "
                                           "dropped on the window"));
}
