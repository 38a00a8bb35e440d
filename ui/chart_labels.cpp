/*
 * Keeps a chart's button labels in step with two switches, katakana and romaji. The constructor
 * reads both from the settings, and AddMenuItems ties each to a menu item that applies a change,
 * stores it and then reports it. A switch may be turned before Attach, since the flags are kept
 * and applied to the view on attaching. Katakana is done here by setting button texts, while
 * romaji is handed to the view.
 */
#include "ui/chart_labels.h"

#include <QAbstractButton>
#include <QList>
#include <algorithm>
#include <string>
#include <utility>

#include "reading/kana_script.h"
#include "ui/chart_view.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

QString KatakanaLabel(const char* pszLabel) {
    const QList<uint> ucs4 = QString::fromUtf8(pszLabel).toUcs4();
    const std::u32string katakana = HiraganaToKatakana(std::u32string(ucs4.begin(), ucs4.end()));
    return QString::fromUcs4(katakana.data(), static_cast<qsizetype>(katakana.size()));
}

ChartLabels::ChartLabels()
    : m_bKatakana(SoroneSettings().Get(setting::kKatakanaView)),
      m_bRomaji(SoroneSettings().Get(setting::kRomaji)) {}

void ChartLabels::AddMenuItems(WindowMenu& menu, std::function<void()> onKatakana,
                               std::function<void()> onRomaji) {
    // The callbacks hold this object's address, so it must stay in place for as long as the menu
    // items can be used.
    menu.AddSetting(tr("Show Ka&takana"), m_bKatakana,
                    [this, onKatakana = std::move(onKatakana)](bool bOn) {
                        SetKatakana(bOn);
                        SoroneSettings().Set(setting::kKatakanaView, bOn);
                        if (onKatakana) onKatakana();
                    });
    menu.AddSetting(tr("Show Roma&ji"), m_bRomaji,
                    [this, onRomaji = std::move(onRomaji)](bool bOn) {
                        SetRomaji(bOn);
                        SoroneSettings().Set(setting::kRomaji, bOn);
                        if (onRomaji) onRomaji();
                    });
}

void ChartLabels::Attach(ChartView& view, std::vector<const char*> labels) {
    m_pView = &view;
    m_labels = std::move(labels);
    ShowLabels();
    m_pView->SetRomaji(m_bRomaji);
}

void ChartLabels::SetKatakana(bool bOn) {
    m_bKatakana = bOn;
    ShowLabels();
}

void ChartLabels::SetRomaji(bool bOn) {
    m_bRomaji = bOn;
    if (m_pView) m_pView->SetRomaji(bOn);
}

void ChartLabels::ShowLabels() const {
    if (!m_pView) return;
    // Cells beyond the shorter of the two lists keep the text they have.
    const int n = std::min(m_pView->CellCount(), static_cast<int>(m_labels.size()));
    for (int i = 0; i < n; ++i) {
        auto* button = qobject_cast<QAbstractButton*>(m_pView->Button(i));
        if (!button || !m_labels[i]) continue;
        // Built from the template's label and not from the button's text, so turning katakana off
        // brings the original hiragana back.
        const QString label =
            m_bKatakana ? KatakanaLabel(m_labels[i]) : QString::fromUtf8(m_labels[i]);
        if (button->text() != label) button->setText(label);
    }
}
