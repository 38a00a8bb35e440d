#include "ui/reading_marks.h"

#include <QLineEdit>
#include <QObject>
#include <algorithm>
#include <string>

#include "framework/wnd.h"
#include "platform/reverse_conversion.h"
#include "sound/kana_sound.h"
#include "ui/chart_view.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

ReadingMarks::ReadingMarks()
    : m_bOn(SoroneSettings().Get(setting::kLightChart)), m_context(std::make_unique<QObject>()) {}

ReadingMarks::~ReadingMarks() = default;

void ReadingMarks::AddMenuItem(WindowMenu& menu) {
    menu.AddSetting(tr("&Light the Chart While Reading"), m_bOn, [this](bool bOn) {
        SetOn(bOn);
        SoroneSettings().Set(setting::kLightChart, bOn);
    });
}

void ReadingMarks::SetOn(bool bOn) {
    if (!bOn) {
        Unlight();
        LeaveBox();
    }
    m_bOn = bOn;
}

void ReadingMarks::Attach(ChartView& chart, CWnd& box) {
    AddChart(chart, ChartKind::Main);
    m_box = qobject_cast<QLineEdit*>(box.GetWidget());
    m_boxMark.Attach(m_box);
    m_map = BoxTextMap();
    if (m_box)
        QObject::connect(m_box, &QLineEdit::textChanged, m_context.get(), [this] {
            if (!m_map.IsEmpty() && m_box->text() != m_map.Text()) LeaveBox();
        });
}

void ReadingMarks::AddChart(ChartView& view, ChartKind kind) {
    RemoveChart(view);
    m_charts.push_back({&view, kind});
}

void ReadingMarks::RemoveChart(const ChartView& view) {
    std::erase_if(m_lit, [&](const LitCell& lit) { return lit.view == &view; });
    std::erase_if(m_charts, [&](const Chart& chart) { return chart.view == &view; });
}

const ReadingMarks::Chart* ReadingMarks::ChartOf(const ChartView& view) const {
    for (const Chart& chart : m_charts)
        if (chart.view == &view) return &chart;
    return nullptr;
}

void ReadingMarks::StartReading(const CString& strShown, const CString& strQueue,
                                std::shared_ptr<ReverseConversionSegments> source) {
    LeaveBox();
    if (!m_bOn || !m_box) return;
    // The box's words are needed only where it shows the source's text, not the queue.
    if (strShown == strQueue || !source || strShown.str() != source->Text()) source = nullptr;
    m_map = BoxTextMap(m_box->text(), strShown.str(), strQueue.str(), std::move(source));
}

void ReadingMarks::Voicing(const CString& strQueue, std::ptrdiff_t nPos, int nWidth) {
    if (!m_bOn || m_map.IsEmpty()) return;
    m_boxMark.Set(m_map.RangeOf(strQueue.str(), nPos, nWidth));
}

void ReadingMarks::Light(int nClip) {
    Unlight();
    if (!m_bOn) return;
    for (const Chart& chart : m_charts) {
        ClipCell cell = ClipCells::Of(chart.kind, nClip);
        if (cell.cell < 0) continue;
        chart.view->SetMark(cell.cell, CellMark::Lit, std::move(cell.accent));
        m_lit.push_back({chart.view, cell.cell});
    }
}

void ReadingMarks::EndReading() {
    Unlight();
    LeaveBox();
}

void ReadingMarks::Click(ChartView& view, int nClip) {
    Unlight();
    const Chart* chart = m_bOn ? ChartOf(view) : nullptr;
    ClipCell cell = chart ? ClipCells::Of(chart->kind, nClip) : ClipCell{};
    if (cell.cell >= 0)
        view.PlayWithCellLit(cell.cell, nClip, std::move(cell.accent));
    else
        PlayKanaSound(nClip);
}

void ReadingMarks::Unlight() {
    for (const LitCell& lit : m_lit) lit.view->SetMark(lit.cell, CellMark::None);
    m_lit.clear();
}

void ReadingMarks::LeaveBox() {
    m_map = BoxTextMap();
    m_boxMark.Set(std::nullopt);
}
