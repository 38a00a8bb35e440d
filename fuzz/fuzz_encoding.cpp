// The conversions at the encoding boundary, both directions, over arbitrary bytes.
//
// Checked, with Qt's UTF-8 decoder as an independent judge of validity:
// - CP932 to UTF-8 always gives valid UTF-8, and ASCII text passes unchanged both ways;
// - what UTF-8 to CP932 gives is CP932 the reverse direction converts without a new "?";
// - text that came from CP932 survives the trip to CP932 and back unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/utf8_judge.h"
#include "platform/encoding.h"

namespace {

std::size_t Questions(std::string_view s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '?'));
}

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The bytes taken as CP932.
    const std::string utf8 = Cp932ToUtf8(input);
    FUZZ_CHECK(IsValidUtf8(utf8));
    const std::string backToCp932 = Utf8ToCp932(utf8);
    FUZZ_CHECK(Cp932ToUtf8(backToCp932) == utf8);

    // The bytes taken as UTF-8.
    const std::string cp932 = Utf8ToCp932(input);
    const std::string again = Cp932ToUtf8(cp932);
    FUZZ_CHECK(IsValidUtf8(again));
    FUZZ_CHECK(Questions(again) == Questions(cp932));

    if (IsAscii(input)) {
        FUZZ_CHECK(utf8 == input);
        FUZZ_CHECK(cp932 == input);
    }
    return 0;
}
