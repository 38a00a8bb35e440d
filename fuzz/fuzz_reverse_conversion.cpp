// The IME's reverse conversion over arbitrary CP932 (and invalid) text, and the candidate list
// it builds.
//
// Input: the text, up to the first NUL, in a heap block of exactly its length and its NUL.
//
// Checked: the size query and the list agree; the list fills exactly the size it asked for and
// is self-consistent (its size, a count of at least one, selection and page inside the count,
// every offset past the offset array and inside the list, every string NUL-terminated inside
// it); a buffer one byte short is left untouched; other flags and layouts give nothing; the
// read-aloud command's sequence finds the same first candidate and gives back its input context
// and its heap block; the segments of the same conversion put their readings together into that
// candidate, over ranges that follow each other, none empty, covering the text; no kanji of
// JIS X 0208 is left in the candidate (a kanji that no word reads is read from the kanji table).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/heap.h"
#include "platform/ime.h"
#include "platform/reverse_conversion.h"

namespace {

// The list in block (size bytes), checked as a caller that trusts nothing would read it.
// Returns its first candidate.
std::string CheckedFirstCandidate(const unsigned char* block, DWORD size) {
    const auto* list = reinterpret_cast<const CANDIDATELIST*>(block);
    FUZZ_CHECK(list->dwSize == size);
    FUZZ_CHECK(list->dwStyle == IME_CAND_READ);
    FUZZ_CHECK(list->dwCount >= 1);
    FUZZ_CHECK(list->dwSelection < list->dwCount);
    FUZZ_CHECK(list->dwPageStart < list->dwCount);
    const std::size_t offsetsEnd =
        offsetof(CANDIDATELIST, dwOffset) + std::size_t{list->dwCount} * sizeof(DWORD);
    FUZZ_CHECK(offsetsEnd <= size);
    std::string first;
    for (DWORD i = 0; i < list->dwCount; ++i) {
        const DWORD offset = list->dwOffset[i];
        FUZZ_CHECK(offset >= offsetsEnd && offset < size);
        const void* nul = std::memchr(block + offset, '\0', size - offset);
        FUZZ_CHECK(nul != nullptr);
        if (i == 0) first.assign(reinterpret_cast<const char*>(block + offset));
    }
    return first;
}

// Whether cp932 holds a kanji of JIS X 0208 (rows 16 to 84 of its Shift_JIS form; the NEC and
// IBM extensions that CP932 adds lie outside them).
bool HoldsJisX0208Kanji(std::string_view cp932) {
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto lead = static_cast<unsigned char>(cp932[i]);
        const bool twoBytes = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        if (!twoBytes || i + 1 == cp932.size()) continue;
        const auto trail = static_cast<unsigned char>(cp932[++i]);
        if (lead > 0xEF) continue;
        const int pair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
        const int row = 2 * pair + 1 + (trail >= 0x9F ? 1 : 0);
        if (row >= 16 && row <= 84) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    auto source = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(source.get(), text.data(), text.size());
    source[text.size()] = '\0';

    const HKL hKL = GetKeyboardLayout(0);
    static int windowStandIn;
    const auto hWnd = reinterpret_cast<HWND>(&windowStandIn);
    const long contextsBefore = sorone::ime_testing::LiveContextCount();
    const long blocksBefore = sorone::heap_testing::LiveBlockCount();

    HIMC hIMC = ImmGetContext(hWnd);
    FUZZ_CHECK(ImmGetConversionListA(hKL, hIMC, source.get(), nullptr, 0, GCL_CONVERSION) == 0);
    FUZZ_CHECK(
        ImmGetConversionListA(nullptr, hIMC, source.get(), nullptr, 0, GCL_REVERSECONVERSION) == 0);

    const DWORD listSize =
        ImmGetConversionListA(hKL, hIMC, source.get(), nullptr, 0, GCL_REVERSECONVERSION);
    std::string first;
    if (listSize != 0) {
        FUZZ_CHECK(listSize >= sizeof(CANDIDATELIST));
        // A buffer one byte short: nothing is written.
        auto shortBlock = std::make_unique<unsigned char[]>(listSize - 1);
        std::memset(shortBlock.get(), 0xA5, listSize - 1);
        FUZZ_CHECK(ImmGetConversionListA(hKL, hIMC, source.get(),
                                         reinterpret_cast<LPCANDIDATELIST>(shortBlock.get()),
                                         listSize - 1, GCL_REVERSECONVERSION) == 0);
        for (DWORD i = 0; i + 1 < listSize; ++i) FUZZ_CHECK(shortBlock[i] == 0xA5);

        // Exactly the size asked for, so that a write or a read past it is an overflow.
        auto block = std::make_unique<unsigned char[]>(listSize);
        FUZZ_CHECK(ImmGetConversionListA(hKL, hIMC, source.get(),
                                         reinterpret_cast<LPCANDIDATELIST>(block.get()), listSize,
                                         GCL_REVERSECONVERSION) == listSize);
        first = CheckedFirstCandidate(block.get(), listSize);
        FUZZ_CHECK(!HoldsJisX0208Kanji(first));
    }
    FUZZ_CHECK(ImmReleaseContext(hWnd, hIMC));

    // The read-aloud command's whole sequence.
    std::string candidate = "unchanged";
    const bool found = GetFirstReverseConversion(hWnd, source.get(), candidate);
    FUZZ_CHECK(found == (listSize != 0));
    FUZZ_CHECK(found ? candidate == first : candidate == "unchanged");

    std::vector<ReadingSegment> segments;
    FUZZ_CHECK(GetReverseConversionSegments(source.get(), segments) == found);
    if (found) {
        std::string joined;
        std::size_t at = 0;
        for (const ReadingSegment& segment : segments) {
            FUZZ_CHECK(segment.sourceOffset == at && segment.sourceLength > 0);
            at += segment.sourceLength;
            joined += segment.reading;
        }
        FUZZ_CHECK(at == text.size());
        FUZZ_CHECK(joined == candidate);
    } else {
        FUZZ_CHECK(segments.empty());
    }
    FUZZ_CHECK(sorone::ime_testing::LiveContextCount() == contextsBefore);
    FUZZ_CHECK(sorone::heap_testing::LiveBlockCount() == blocksBefore);
    return 0;
}
