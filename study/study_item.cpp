/*
 * Builds the table of study items once, on first use, and answers lookups by key, clip, script and
 * row from it. The builder goes through the chart's 48 clips and then the natural clips, first as
 * hiragana and again as katakana, and derives each item's row, key and romaji from its final kana.
 * The lookups scan that one table in order and hand out pointers or references into it, which stay
 * valid because it is never changed afterwards.
 */
#include "study/study_item.h"

#include <algorithm>
#include <vector>

#include "conversion/kana_text.h"
#include "reading/kana_script.h"
#include "reading/natural_clips.h"
#include "reading/romaji.h"

namespace {

// The chart's kana by clip, 0 to 47: the や column's い and え are the あ row's letters.
constexpr std::u32string_view kChartKana =
    U"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやいゆえよらりるれろわ"
    U"をん";
// A kana's index here is its clip number, so one dropped or added letter would shift every clip
// after it.
static_assert(kChartKana.size() == 48);

// The first letter of each row in Unicode's order (small kana with their row); ゖ ends わ's.
constexpr char32_t kRowStarts[STUDY_ROW_COUNT] = {U'ぁ', U'か', U'さ', U'た', U'な',
                                                  U'は', U'ま', U'ゃ', U'ら', U'ゎ'};

constexpr int kLastNaturalKana = 108;  // ぴょ: the loanword pairs after it are left out
constexpr int kVu = 75;                // ゔ, written only in katakana: left out

std::u32string NaturalKana(int nClip) {
    std::u32string kana;
    // Each kana is a two-byte CP932 pair. The BYTE casts keep a signed char from spreading its
    // sign bit into the code.
    for (LPCSTR p = g_naturalClips[nClip - NATURAL_CLIP_FIRST].kana; p[0] && p[1]; p += 2)
        kana += Cp932KanaCodePoint(
            static_cast<WORD>(static_cast<BYTE>(p[0]) << 8 | static_cast<BYTE>(p[1])));
    return kana;
}

void Add(std::vector<StudyItem>& items, std::u32string kana, StudyScript script, StudyGroup group,
         int clip) {
    if (script == StudyScript::Katakana) kana = HiraganaToKatakana(kana);
    const int row = KanaRow(kana.front());
    std::string romaji = KanaRomaji(kana);
    std::string key = EncodeUtf8(kana);
    // The row, key and romaji are taken beforehand because kana is moved from here.
    items.push_back({std::move(kana), std::move(key), script, group, row, clip, std::move(romaji)});
}

const std::vector<StudyItem>& Items() {
    static const std::vector<StudyItem> items = [] {
        std::vector<StudyItem> v;
        for (StudyScript script : {StudyScript::Hiragana, StudyScript::Katakana}) {
            // Clips 36 and 38 repeat い and え, whose items come from clips 1 and 3; adding them
            // would give duplicate keys.
            for (int k = 0; k < static_cast<int>(kChartKana.size()); ++k)
                if (k != 36 && k != 38)
                    Add(v, std::u32string(1, kChartKana[static_cast<std::size_t>(k)]), script,
                        StudyGroup::Basic, k);
            for (int k = NATURAL_CLIP_FIRST + 1; k <= kLastNaturalKana; ++k) {
                if (k == kVu) continue;
                std::u32string kana = NaturalKana(k);
                // One letter such as が is voiced, two such as きゃ are combined.
                const StudyGroup group =
                    kana.size() == 1 ? StudyGroup::Voiced : StudyGroup::Combined;
                Add(v, std::move(kana), script, group, k);
            }
        }
        return v;
    }();
    return items;
}

}  // namespace

std::span<const StudyItem> StudyItems() { return Items(); }

const StudyItem* FindStudyItem(std::string_view key) {
    const auto& items = Items();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const StudyItem& item) { return item.key == key; });
    return it == items.end() ? nullptr : &*it;
}

const StudyItem* ChartClipItem(int nClip) {
    if (nClip < 0 || nClip >= static_cast<int>(kChartKana.size())) return nullptr;
    // Matching by letter, not clip number, leads clip 36 to い's item, whose clip is 1.
    const char32_t kana = kChartKana[static_cast<std::size_t>(nClip)];
    for (const StudyItem& item : Items())
        if (item.group == StudyGroup::Basic && item.kana.front() == kana) return &item;
    return nullptr;
}

const StudyItem* ClipStudyItem(int nClip) {
    if (const StudyItem* item = ChartClipItem(nClip)) return item;
    for (const StudyItem& item : Items())
        if (item.script == StudyScript::Hiragana && item.clip == nClip) return &item;
    return nullptr;
}

// May return its own argument, so the result must not outlive item.
const StudyItem& StudyItemIn(const StudyItem& item, StudyScript script) {
    if (item.script == script) return item;
    for (const StudyItem& other : Items())
        if (other.script == script && other.clip == item.clip && other.group == item.group &&
            KanaRomaji(other.kana) == KanaRomaji(item.kana))
            return other;
    return item;  // not reached: every kana is in both scripts
}

int KanaRow(char32_t c) {
    if (c >= U'ァ' && c <= U'ヶ') c -= 0x60;  // katakana as hiragana: same order
    if (c < U'ぁ' || c > U'ゖ') return -1;
    // Stops at the last row start not above c: が lies between か and さ, giving row 1.
    int row = 0;
    while (row + 1 < STUDY_ROW_COUNT && c >= kRowStarts[row + 1]) ++row;
    return row;
}
