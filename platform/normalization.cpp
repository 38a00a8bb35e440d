#include "platform/normalization.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

struct CombiningClass {
    char32_t c;
    std::uint8_t ccc;
};

struct Decomposition {
    char32_t c;
    std::uint16_t offset;  // in kDecomposed
    std::uint8_t length;
};

struct Composition {
    char32_t first, second, composite;
};

#include "normalization_table.inc"

// Hangul syllables are composed and decomposed by arithmetic rather than from the tables.
constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
constexpr char32_t kLCount = 19, kVCount = 21, kTCount = 28;
constexpr char32_t kNCount = kVCount * kTCount, kSCount = kLCount * kNCount;

void Decompose(char32_t c, std::u32string& out) {
    if (c >= kSBase && c < kSBase + kSCount) {
        const char32_t s = c - kSBase;
        out.push_back(kLBase + s / kNCount);
        out.push_back(kVBase + s % kNCount / kTCount);
        if (s % kTCount != 0) out.push_back(kTBase + s % kTCount);
        return;
    }
    const auto* d = std::lower_bound(std::begin(kDecompositions), std::end(kDecompositions), c,
                                     [](const Decomposition& e, char32_t v) { return e.c < v; });
    if (d != std::end(kDecompositions) && d->c == c)
        out.append(kDecomposed + d->offset, d->length);
    else
        out.push_back(c);
}

// The character that first and second compose to, or 0 when they do not compose.
char32_t Compose(char32_t first, char32_t second) {
    if (first >= kLBase && first < kLBase + kLCount && second >= kVBase &&
        second < kVBase + kVCount)
        return kSBase + ((first - kLBase) * kVCount + (second - kVBase)) * kTCount;
    if (first >= kSBase && first < kSBase + kSCount && (first - kSBase) % kTCount == 0 &&
        second > kTBase && second < kTBase + kTCount)
        return first + (second - kTBase);
    const auto* p = std::lower_bound(
        std::begin(kCompositions), std::end(kCompositions), Composition{first, second, 0},
        [](const Composition& a, const Composition& b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
    return p != std::end(kCompositions) && p->first == first && p->second == second ? p->composite
                                                                                    : 0;
}

}  // namespace

int CanonicalCombiningClass(char32_t c) {
    const auto* e = std::lower_bound(std::begin(kCombiningClasses), std::end(kCombiningClasses), c,
                                     [](const CombiningClass& e, char32_t v) { return e.c < v; });
    return e != std::end(kCombiningClasses) && e->c == c ? e->ccc : 0;
}

std::u32string NormalizeToNfc(std::u32string_view text) {
    // Full canonical decomposition, then each run of non-starters put in the order of their
    // combining classes (a stable sort: marks of one class keep their order).
    std::u32string d;
    for (const char32_t c : text) Decompose(c, d);
    for (std::size_t i = 0; i < d.size();) {
        if (CanonicalCombiningClass(d[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < d.size() && CanonicalCombiningClass(d[end]) != 0) ++end;
        std::stable_sort(d.begin() + static_cast<std::ptrdiff_t>(i),
                         d.begin() + static_cast<std::ptrdiff_t>(end), [](char32_t a, char32_t b) {
                             return CanonicalCombiningClass(a) < CanonicalCombiningClass(b);
                         });
        i = end;
    }
    // Canonical composition: each character joins the last starter when nothing between them
    // blocks it (a character of the same or a higher class, or a starter).
    std::u32string out;
    std::size_t starter = 0;
    bool haveStarter = false;
    int lastClass = 0;
    for (const char32_t c : d) {
        const int ccc = CanonicalCombiningClass(c);
        if (haveStarter && (out.size() == starter + 1 || lastClass < ccc)) {
            if (const char32_t composite = Compose(out[starter], c)) {
                out[starter] = composite;
                continue;
            }
        }
        if (ccc == 0) {
            starter = out.size();
            haveStarter = true;
        }
        lastClass = ccc;
        out.push_back(c);
    }
    return out;
}
