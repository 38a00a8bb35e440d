// Without a dictionary (neither UniDic nor the IPA dictionary) the IME offers no reverse
// conversion, and the text is read as typed.
// A binary of its own: the engine is opened once per process, on first use.

#include <gtest/gtest.h>

#include <string>

#include "conversion/shared_kana_reading.h"
#include "platform/encoding.h"
#include "platform/heap.h"
#include "platform/ime.h"
#include "platform/reverse_conversion.h"

namespace {

TEST(NoDictionary, NoConversionAndNothingLeftBehind) {
    ASSERT_EQ(0, setenv("SORONE_MECAB_DICDIR", "/nonexistent/mecab-dictionary", 1));
    ASSERT_EQ(0, setenv("SORONE_UNIDIC_DICDIR", "/nonexistent/unidic", 1));
    EXPECT_EQ(nullptr, SharedKanaReadingEngine());

    const std::string source = Utf8ToCp932("日本");
    EXPECT_EQ(0u, ImmGetConversionListA(GetKeyboardLayout(0), nullptr, source.c_str(), nullptr, 0,
                                        GCL_REVERSECONVERSION));
    int box;
    std::string candidate = "unchanged";
    EXPECT_FALSE(
        GetFirstReverseConversion(reinterpret_cast<HWND>(&box), source.c_str(), candidate));
    EXPECT_EQ("unchanged", candidate);
    EXPECT_EQ(0, sorone::ime_testing::LiveContextCount());
    EXPECT_EQ(0, sorone::heap_testing::LiveBlockCount());
}

TEST(NoDictionary, WarmUpFindsNoneAndLetsConversionsGoOn) {
    ASSERT_EQ(0, setenv("SORONE_MECAB_DICDIR", "/nonexistent/mecab-dictionary", 1));
    ASSERT_EQ(0, setenv("SORONE_UNIDIC_DICDIR", "/nonexistent/unidic", 1));
    KanaReadingWarmUp warmUp;
    EXPECT_EQ(nullptr, ReverseConversionDictionary());
    warmUp.Wait();
    EXPECT_EQ(0, warmUp.SentencesRead());
    EXPECT_EQ(nullptr, SharedKanaReadingEngine());
}

}  // namespace
