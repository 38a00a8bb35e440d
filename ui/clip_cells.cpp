#include "ui/clip_cells.h"

#include <QString>
#include <array>

#include "platform/encoding.h"
#include "reading/kana_table.h"
#include "reading/natural_clips.h"
#include "reading/reader.h"
#include "res/natural_chart_rc.h"

namespace {

constexpr char16_t kCombiningVoiced = u'\u3099';
constexpr char16_t kCombiningSemiVoiced = u'\u309A';

// The main chart's cell of a natural clip: its kana taken apart (NFD gives が as か and the
// combining voiced mark), the base kana's own clip as the cell, and what follows the base as
// the accent, with the combining marks written as the spacing ゛ and ゜.
ClipCell MainCellOfNatural(int nClip) {
    if (nClip == SOUND_PAUSE) return {};
    const QString kana =
        QString::fromStdString(Cp932ToUtf8(g_naturalClips[nClip - NATURAL_CLIP_FIRST].kana))
            .normalized(QString::NormalizationForm_D);
    if (kana.isEmpty()) return {};
    const std::string base = Utf8ToCp932(QString(kana.front()).toStdString());
    if (base.size() != 2) return {};
    const int cell = FindKanaSound(static_cast<BYTE>(base[0]), static_cast<BYTE>(base[1]));
    if (cell < 0) return {};
    QString accent;
    for (qsizetype i = 1; i < kana.size(); ++i) {
        if (kana[i] == kCombiningVoiced)
            accent += QChar(u'\u309B');
        else if (kana[i] == kCombiningSemiVoiced)
            accent += QChar(u'\u309C');
        else
            accent += kana[i];
    }
    return {cell, accent.toStdString()};
}

int NaturalCellOf(int nClip) {
    for (int i = 0; i < NATURAL_CHART_CELLS; ++i)
        if (g_naturalChartCells[i].clip == nClip) return i;
    return -1;
}

}  // namespace

ClipCell ClipCells::Of(ChartKind kind, int nClip) {
    const bool natural = nClip >= NATURAL_CLIP_FIRST && nClip < NATURAL_CLIP_END;
    if (kind == ChartKind::Natural)
        return natural ? ClipCell{NaturalCellOf(nClip), {}} : ClipCell{};
    if (nClip >= 0 && nClip <= SOUND_QUESTION) return {nClip, {}};
    if (!natural) return {};
    // Worked out once for every natural clip.
    static const auto cells = [] {
        std::array<ClipCell, NATURAL_CLIP_COUNT> a{};
        for (int k = NATURAL_CLIP_FIRST; k < NATURAL_CLIP_END; ++k)
            a[k - NATURAL_CLIP_FIRST] = MainCellOfNatural(k);
        return a;
    }();
    return cells[nClip - NATURAL_CLIP_FIRST];
}
