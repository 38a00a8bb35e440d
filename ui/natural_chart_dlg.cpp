/*
 * Runs a dialog with a button per entry of g_naturalChartCells; an entry's index is the cell
 * number that the click handlers, view, labels and quiz share. OnInitDialog attaches the view and
 * labels first, since the tooltips and reading marks are then given that view, and shows the page
 * last. A click is offered to the quiz first, then goes to the writing window and to the marks, or
 * straight to the player when there are none.
 */
#include "ui/natural_chart_dlg.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

#include "framework/data_exchange.h"
#include "reading/romaji.h"
#include "sound/kana_sound.h"
#include "ui/chart_tooltips.h"
#include "ui/reading_marks.h"
#include "ui/writing_window.h"

CNaturalChartDlg::CNaturalChartDlg(CWnd* pParent, ReadingMarks* pMarks)
    : CDialog(IDD, pParent), m_bLoanwords(FALSE), m_pMarks(pMarks) {
    // The quiz gets a function, not a list, so the clips can follow the page shown at the time of
    // the call.
    m_quiz.AddMenuItems(m_windowMenu, this, {&m_chart, [this] { return ShownCellClips(); }, true});
}

CNaturalChartDlg::~CNaturalChartDlg() {
    // PostNcDestroy removes the chart too, so RemoveChart has to accept one that is already gone
    // or was not added.
    if (m_pMarks) m_pMarks->RemoveChart(m_chart);
}

template <int i>
void CNaturalChartDlg::OnCell() {
    // While a quiz runs, a click is its answer.
    if (m_quiz.Click(i)) return;
    const char* label = g_naturalChartCells[i].label;
    WritingWindow::FollowInOpenWindow(m_labels.Katakana() ? KatakanaLabel(label)
                                                          : QString::fromUtf8(label));
    if (m_pMarks)
        m_pMarks->Click(m_chart, g_naturalChartCells[i].clip);
    else
        PlayKanaSound(g_naturalChartCells[i].clip);
}

std::span<const MessageMapEntry<CNaturalChartDlg>> CNaturalChartDlg::GetMessageMap() {
    // Static because the span returned points into it; it is built on the first call.
    static const auto entries = [] {
        std::array<MessageMapEntry<CNaturalChartDlg>, NATURAL_CHART_CELLS + 1> a{};
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((a[I] = {WM_COMMAND, NaturalButtonId(g_naturalChartCells[I].clip),
                      &CNaturalChartDlg::OnCell<static_cast<int>(I)>}),
             ...);
        }
        (std::make_index_sequence<NATURAL_CHART_CELLS>{});
        a[NATURAL_CHART_CELLS] = {WM_COMMAND, IDC_NATURAL_PAGE, &CNaturalChartDlg::OnPage};
        return a;
    }();
    return entries;
}

IMPLEMENT_MESSAGE_MAP(CNaturalChartDlg, CDialog)

void CNaturalChartDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_NATURAL_PAGE, m_bLoanwords);
}

namespace {

// The template's texts that OnInitDialog translates, named here for lupdate.
[[maybe_unused]] constexpr const char* kTemplateTexts[] = {
    QT_TRANSLATE_NOOP("NaturalChart", "sorone2005 - 濁音・半濁音・拗音"),
    QT_TRANSLATE_NOOP("NaturalChart", "カタカナ"),
};

}  // namespace

BOOL CNaturalChartDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The title and the page switch in the desktop's language: the template's texts are the
    // source texts of their translations (i18n/), and stay where none is installed.
    const auto translated = [](const QString& text) {
        return QCoreApplication::translate("NaturalChart", text.toUtf8().constData());
    };
    if (QWidget* w = GetWidget()) w->setWindowTitle(translated(w->windowTitle()));
    if (CWnd* page = GetDlgItem(IDC_NATURAL_PAGE))
        if (auto* button = qobject_cast<QAbstractButton*>(page->GetWidget()))
            button->setText(translated(button->text()));
    AttachChartView();
    SetNaturalChartToolTips(*this, m_chart);
    if (m_pMarks) m_pMarks->AddChart(m_chart, ChartKind::Natural);
    m_windowMenu.Install(*this);
    ShowPage();
    return TRUE;
}

void CNaturalChartDlg::ShowViews(bool bKatakana, bool bRomaji) {
    m_labels.SetKatakana(bKatakana);
    m_labels.SetRomaji(bRomaji);
}

void CNaturalChartDlg::PostNcDestroy() {
    m_quiz.Stop();
    if (m_pMarks) m_pMarks->RemoveChart(m_chart);
}

void CNaturalChartDlg::OnPage() {
    m_quiz.Stop();  // its cells are no longer shown
    // Copies the switch into m_bLoanwords, which ShowPage reads; without it the old page would
    // stay.
    UpdateData(TRUE);
    ShowPage();
}

void CNaturalChartDlg::ShowPage() {
    const int shown = m_bLoanwords ? 1 : 0;
    for (const NaturalChartCell& cell : g_naturalChartCells)
        if (CWnd* pButton = GetDlgItem(static_cast<int>(NaturalButtonId(cell.clip))))
            pButton->ShowWindow(cell.page == shown ? SW_SHOW : SW_HIDE);
}

// Cells and labels are filled in one loop so that index i means the same button in both; skipping
// an entry in one would shift the labels.
void CNaturalChartDlg::AttachChartView() {
    std::vector<ChartCell> cells;
    std::vector<const char*> labels;
    for (const NaturalChartCell& cell : g_naturalChartCells) {
        cells.push_back({NaturalButtonId(cell.clip), NaturalClipRomaji(cell.clip)});
        labels.push_back(cell.label);
    }
    m_chart.Attach(*this, std::move(cells));
    m_labels.Attach(m_chart, std::move(labels));
}

// Hidden cells keep their place as -1: leaving them out would shift the indices that OnCell<i>
// passes to the quiz.
std::vector<int> CNaturalChartDlg::ShownCellClips() const {
    const int shown = m_bLoanwords ? 1 : 0;
    std::vector<int> clips;
    for (const NaturalChartCell& cell : g_naturalChartCells)
        clips.push_back(cell.page == shown ? cell.clip : -1);
    return clips;
}
