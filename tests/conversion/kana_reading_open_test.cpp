// The reading engine opens only on a dictionary that MeCab can load.

#include <gtest/gtest.h>

#include "conversion/kana_reading.h"

namespace {

TEST(KanaReadingEngineOpen, DoesNotOpenOnAMissingOrBrokenDictionary) {
    KanaReadingEngine::Options options;
    options.dictionaryDir = "/nonexistent/mecab-dictionary";
    EXPECT_EQ(nullptr, KanaReadingEngine::Open(options));
    // A folder that holds files by those names but no dictionary.
    options.dictionaryDir = SORONE_TEST_DATA_DIR "/broken_mecab_dictionary";
    EXPECT_EQ(nullptr, KanaReadingEngine::Open(options));
}

}  // namespace
