#pragma once
// The kana a learner studies, one item per kana and script: the 46 basic kana (あ to ん, を
// among them), the 25 voiced kana (が to ぽ, ぢ and づ among them) and the 33 combined sounds
// (きゃ to ぴょ), each in hiragana and in katakana. Each item knows its chart row (あ to わ; a
// voiced or combined kana is in the row of its first letter's plain kana: が and ぎゃ in か's),
// the clip that voices it (reading/natural_clips.h for the voiced and combined ones) and its
// modified Hepburn romaji. Its key, the kana as UTF-8 ("か", "キャ"), names it in the history.

#include <span>
#include <string>
#include <string_view>

enum class StudyScript { Hiragana, Katakana };
enum class StudyGroup { Basic, Voiced, Combined };

inline constexpr int STUDY_ROW_COUNT = 10;  // あ か さ た な は ま や ら わ

struct StudyItem {
    std::u32string kana;  // one or two code points
    std::string key;      // kana as UTF-8
    StudyScript script;
    StudyGroup group;
    int row;             // 0 (あ) to 9 (わ)
    int clip;            // the clip PlayKanaSound plays for it
    std::string romaji;  // modified Hepburn: "shi", "kya", を "o"
};

// Every item, hiragana first, each script in the chart's order: basic, voiced, combined.
std::span<const StudyItem> StudyItems();
// The item whose key is key (hiragana or katakana), or null.
const StudyItem* FindStudyItem(std::string_view key);
// The basic hiragana item of chart clip nClip (0 to 47; the や column's い and え are あ's), or
// null for the question sound and out of range.
const StudyItem* ChartClipItem(int nClip);
// The hiragana item a clip voices: ChartClipItem for the chart's clips, else the voiced or
// combined kana of a natural clip (a clip that repeats another's recording is that one's kana
// too: ぢ is じ's clip); null when the clip voices none.
const StudyItem* ClipStudyItem(int nClip);
// The item of the same kana in script (か's katakana item is カ's).
const StudyItem& StudyItemIn(const StudyItem& item, StudyScript script);
// The row of a hiragana or katakana letter by Unicode's order, 0 (あ) to 9 (わ); -1 for any
// other character.
int KanaRow(char32_t c);
