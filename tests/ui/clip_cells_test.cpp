// Which cell lights for which clip, in each chart, without any window.
#include "ui/clip_cells.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "reading/natural_clips.h"
#include "reading/reader.h"
#include "res/natural_chart_rc.h"

namespace {

// The natural clip of a kana or a pair of kana (UTF-8).
int NaturalClip(const char* utf8) {
    const std::string sjis = Utf8ToCp932(utf8);
    const auto code = [&](std::size_t at) {
        return static_cast<WORD>(static_cast<BYTE>(sjis[at]) << 8 |
                                 static_cast<BYTE>(sjis[at + 1]));
    };
    return FindNaturalSound(code(0), sjis.size() > 2 ? code(2) : WORD{0});
}

struct MainCase {
    const char* kana;  // the natural clip's kana, or "" for the clip given
    int clip;
    int cell;            // あ 0, い 1, う 2, か 5, し 11, ち 16, て 18, は 25, ふ 27
    const char* accent;  // UTF-8
};

// The chart's own clips light their own cell; a natural clip lights its base kana with what the
// base lacks: the voiced or half-voiced mark, the small kana of a combined sound.
TEST(ClipCells, MainChartLightsTheBaseKanaWithItsAccent) {
    const MainCase cases[] = {
        {"", 0, 0, ""},
        {"", 47, 47, ""},
        {"", SOUND_QUESTION, 48, ""},
        {"が", 0, 5, "\u309B"},
        {"", SOUND_PAUSE, -1, ""},  // っ: no cell
        {"で", 0, 18, "\u309B"},
        {"ぱ", 0, 25, "\u309C"},
        {"ヴ", 0, 2, "\u309B"},
        {"しゃ", 0, 11, "ゃ"},
        {"じゃ", 0, 11, "\u309Bゃ"},
        {"ちょ", 0, 16, "ょ"},
        {"ファ", 0, 27, "ァ"},
        {"", -1, -1, ""},
        {"", NATURAL_CLIP_END, -1, ""},
    };
    for (const MainCase& c : cases) {
        const int clip = *c.kana ? NaturalClip(c.kana) : c.clip;
        SCOPED_TRACE(testing::Message() << c.kana << " " << clip);
        if (*c.kana) {
            ASSERT_GE(clip, NATURAL_CLIP_FIRST);
        }
        const ClipCell cell = ClipCells::Of(ChartKind::Main, clip);
        EXPECT_EQ(cell.cell, c.cell);
        EXPECT_EQ(cell.accent, c.accent);
    }
}

// In the chart of natural sounds each natural clip but っ has its own cell, and the chart's own
// 47 kana have none.
TEST(ClipCells, NaturalChartLightsEachNaturalClipsOwnCell) {
    for (int i = 0; i < NATURAL_CHART_CELLS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ClipCells::Of(ChartKind::Natural, g_naturalChartCells[i].clip),
                  (ClipCell{i, ""}));
    }
    for (int clip : {0, 5, SOUND_QUESTION, SOUND_PAUSE, NATURAL_CLIP_END})
        EXPECT_EQ(ClipCells::Of(ChartKind::Natural, clip).cell, -1) << clip;
}

// Every natural clip but っ lights some cell of the main chart.
TEST(ClipCells, EveryVoicedNaturalClipHasAMainCell) {
    for (int clip = NATURAL_CLIP_FIRST + 1; clip < NATURAL_CLIP_END; ++clip) {
        const ClipCell cell = ClipCells::Of(ChartKind::Main, clip);
        EXPECT_GE(cell.cell, 0) << clip;
        EXPECT_LT(cell.cell, SOUND_QUESTION) << clip;
        EXPECT_FALSE(cell.accent.empty()) << clip;
    }
}

}  // namespace
