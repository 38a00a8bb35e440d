#include "conversion/kanji_reading.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "conversion/kana_text.h"

namespace {
#include "kanji_table.inc"
}  // namespace

std::optional<KanjiReadings> LookUpKanji(char32_t c) {
    if (c > 0xFFFF) return std::nullopt;
    const auto* end = std::end(kKanjiCodes);
    const auto* at = std::lower_bound(std::begin(kKanjiCodes), end, static_cast<std::uint16_t>(c));
    if (at == end || *at != c) return std::nullopt;
    const auto i = static_cast<std::size_t>(at - std::begin(kKanjiCodes));
    const std::string_view text(reinterpret_cast<const char*>(kKanjiText), sizeof kKanjiText);
    return KanjiReadings{
        text.substr(kKanjiOffsets[2 * i], kKanjiOffsets[2 * i + 1] - kKanjiOffsets[2 * i]),
        text.substr(kKanjiOffsets[2 * i + 1], kKanjiOffsets[2 * i + 2] - kKanjiOffsets[2 * i + 1])};
}

std::string ReadKanjiFromTable(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    std::u32string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && LookUpKanji(text[end])) ++end;
        if (end == i) {
            out.push_back(text[i++]);
            continue;
        }
        for (std::size_t k = i; k < end; ++k) {
            const KanjiReadings r = *LookUpKanji(text[k]);
            out += DecodeUtf8(end - i == 1 ? r.alone : r.inRun);
        }
        i = end;
    }
    return EncodeUtf8(out);
}
