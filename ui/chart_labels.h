#pragma once
// The chart's two label views, each a setting of the window menu that the settings remember:
// the katakana view, in which each kana label shows in katakana (あ ア, を ヲ, the や column's い
// and え イ and エ) on the same buttons, which play the same clips; and romaji, small Hepburn
// romaji under each kana, drawn by the chart's ChartView. With both off a chart shows its
// template's labels and nothing more.
//
// A chart keeps a ChartLabels beside its ChartView and attaches it once the view is attached,
// with each cell's template label; the main window adds the two menu items. A chart opened
// later (the natural-voicing chart) starts with the views as they are set.
//
//   ChartLabels labels;              // the views as the settings remember them
//   labels.AddMenuItems(windowMenu);  // in the main window's constructor
//   labels.Attach(view, {"あ", "い", ...});  // in OnInitDialog, after view.Attach

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <vector>

class ChartView;
class WindowMenu;

// label (UTF-8) with its hiragana in katakana; every other character stays as it is.
QString KatakanaLabel(const char* pszLabel);

class ChartLabels {
    Q_DECLARE_TR_FUNCTIONS(ChartLabels)

public:
    // The views as the settings remember them.
    ChartLabels();

    // The two settings: flipping one shows it on the attached chart and remembers it; then
    // onKatakana, if given, is called when the katakana view was turned, onRomaji when romaji
    // was.
    void AddMenuItems(WindowMenu& menu, std::function<void()> onKatakana = {},
                      std::function<void()> onRomaji = {});

    // Labels the cells of view (cell i's template label is labels[i], UTF-8, kept by pointer:
    // the template's own strings) as the views say and shows romaji when it is on. Called each
    // time the chart's widget is created.
    void Attach(ChartView& view, std::vector<const char*> labels);

    bool Katakana() const { return m_bKatakana; }
    bool Romaji() const { return m_bRomaji; }
    // Show a view on the attached chart at once (without remembering it).
    void SetKatakana(bool bOn);
    void SetRomaji(bool bOn);

private:
    void ShowLabels() const;

    ChartView* m_pView = nullptr;
    std::vector<const char*> m_labels;
    bool m_bKatakana;
    bool m_bRomaji;
};
