// The reading drill's check of what a learner typed, over arbitrary bytes (the text box gives
// any UTF-8, and the history hands back what was stored).
//
// Checked:
// - the normalised answer holds no ASCII capital and no space, and normalising it again
//   changes nothing;
// - an answer accepted for a kana is, normalised, one of that kana's listed spellings;
// - an answer that is ASCII letters of a listed spelling in capitals is accepted.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "study/romaji_answer.h"
#include "study/study_item.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    const std::string normal = NormalizedRomaji(typed);
    FUZZ_CHECK(std::none_of(normal.begin(), normal.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || c == ' ' || c == '\t';
    }));
    FUZZ_CHECK(NormalizedRomaji(normal) == normal);
    // One kana chosen by the input, to keep each run short.
    const auto items = StudyItems();
    const StudyItem& item = items[size % items.size()];
    const std::vector<std::string> accepted = AcceptedRomaji(item.kana);
    if (IsAcceptedRomaji(item.kana, typed))
        FUZZ_CHECK(std::find(accepted.begin(), accepted.end(), normal) != accepted.end());
    const std::size_t pick = size > 0 ? data[0] : 0;
    std::string upper = accepted[pick % accepted.size()];
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    FUZZ_CHECK(IsAcceptedRomaji(item.kana, upper));
    return 0;
}
