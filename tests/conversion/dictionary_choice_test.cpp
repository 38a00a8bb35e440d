// Which dictionary the engine reads with: UniDic when it loads, else the IPA dictionary, unless
// the IPA dictionary is asked for; a UniDic folder that is missing or broken is passed over.
// The fake dictionaries are folders made in a temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "conversion/kana_reading.h"
#include "tests/conversion/temp_folder.h"

namespace {

using Dictionary = KanaReadingEngine::Dictionary;

class DictionaryChoice : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.empty()); }

    // A folder that has the files of a compiled dictionary by name, with nothing in them that
    // MeCab can load.
    std::string BrokenDictionary() {
        const std::string dir = m_folder + "/broken";
        std::filesystem::create_directory(dir);
        std::ofstream(dir + "/dicrc") << "cost-factor = 800\n";
        std::ofstream(dir + "/sys.dic") << "not a dictionary";
        std::ofstream(dir + "/matrix.bin") << "nor a matrix";
        return dir;
    }

    // The name of the dictionary of the engine opened from these choices, or "none".
    static std::string Opened(std::string_view forced, const std::string& unidicDir) {
        const auto engine = KanaReadingEngine::OpenFirst(KanaReadingEngine::DictionaryChoices(
            forced, unidicDir, KanaReadingEngine::DefaultOptions()));
        return engine ? engine->DictionaryName() : "none";
    }

    TempFolder m_temp{"sorone-dictionary"};
    const std::string& m_folder = m_temp.Path();
};

TEST_F(DictionaryChoice, UnidicFirstUnlessTheIpaDictionaryIsAskedFor) {
    const auto ipa = KanaReadingEngine::DefaultOptions();
    for (std::string_view forced : {"", "unidic", "something else"}) {
        const auto choices = KanaReadingEngine::DictionaryChoices(forced, "/u", ipa);
        ASSERT_EQ(2u, choices.size());
        EXPECT_EQ(Dictionary::Unidic, choices[0].dictionary) << forced;
        EXPECT_EQ("/u", choices[0].dictionaryDir);
        EXPECT_EQ(Dictionary::Ipa, choices[1].dictionary);
        EXPECT_EQ(ipa.dictionaryDir, choices[1].dictionaryDir);
    }
    const auto choices = KanaReadingEngine::DictionaryChoices("ipadic", "/u", ipa);
    EXPECT_EQ(Dictionary::Ipa, choices[0].dictionary);
    EXPECT_EQ(Dictionary::Unidic, choices[1].dictionary);
}

TEST_F(DictionaryChoice, UnidicUserDictionaryLiesBesideTheOther) {
    KanaReadingEngine::Options ipa;
    ipa.userDictionary = "/usr/share/sorone/sorone_user.dic";
    EXPECT_EQ("/usr/share/sorone/sorone_unidic_user.dic",
              KanaReadingEngine::DictionaryChoices("", "/u", ipa)[0].userDictionary);
    ipa.userDictionary.clear();
    EXPECT_EQ("", KanaReadingEngine::DictionaryChoices("", "/u", ipa)[0].userDictionary);
}

TEST_F(DictionaryChoice, MissingUnidicFallsBackToTheIpaDictionary) {
    EXPECT_EQ("IPA dictionary", Opened("", m_folder + "/no-such-folder"));
    EXPECT_EQ("IPA dictionary", Opened("unidic", m_folder + "/no-such-folder"));
    // An empty folder is no dictionary either.
    EXPECT_EQ("IPA dictionary", Opened("", m_folder));
}

TEST_F(DictionaryChoice, BrokenUnidicFallsBackToTheIpaDictionary) {
    EXPECT_EQ("IPA dictionary", Opened("", BrokenDictionary()));
}

TEST_F(DictionaryChoice, NeitherDictionaryOpensNothing) {
    KanaReadingEngine::Options ipa = KanaReadingEngine::DefaultOptions();
    ipa.dictionaryDir = BrokenDictionary();
    EXPECT_EQ(nullptr, KanaReadingEngine::OpenFirst(KanaReadingEngine::DictionaryChoices(
                           "", m_folder + "/no-such-folder", ipa)));
}

TEST_F(DictionaryChoice, PresentUnidicIsTakenUnlessTheIpaDictionaryIsAskedFor) {
    const auto choices = KanaReadingEngine::DefaultChoices();
    const std::string unidic = choices[0].dictionary == Dictionary::Unidic
                                   ? choices[0].dictionaryDir
                                   : choices[1].dictionaryDir;
    if (!std::filesystem::exists(unidic + "/sys.dic")) GTEST_SKIP() << "UniDic is not installed";
    EXPECT_EQ("UniDic", Opened("", unidic));
    EXPECT_EQ("IPA dictionary", Opened("ipadic", unidic));
}

TEST_F(DictionaryChoice, EnvironmentForcesTheIpaDictionary) {
    ASSERT_EQ(0, setenv("SORONE_DICTIONARY", "ipadic", 1));
    ASSERT_EQ(0, setenv("SORONE_UNIDIC_DICDIR", "/some/unidic", 1));
    const auto choices = KanaReadingEngine::DefaultChoices();
    EXPECT_EQ(Dictionary::Ipa, choices[0].dictionary);
    EXPECT_EQ("/some/unidic", choices[1].dictionaryDir);
    ASSERT_EQ(0, unsetenv("SORONE_DICTIONARY"));
    ASSERT_EQ(0, unsetenv("SORONE_UNIDIC_DICDIR"));
    EXPECT_EQ(Dictionary::Unidic, KanaReadingEngine::DefaultChoices()[0].dictionary);
}

// A folder given as UniDic that holds another dictionary is not read as UniDic (whose reading
// field the IPA dictionary's words lack): it is passed over with one line.
TEST_F(DictionaryChoice, AnotherDictionaryGivenAsUnidicIsPassedOver) {
    const std::string ipa = KanaReadingEngine::DefaultOptions().dictionaryDir;
    ASSERT_EQ(0, setenv("SORONE_UNIDIC_DICDIR", ipa.c_str(), 1));
    testing::internal::CaptureStderr();
    const auto engine = KanaReadingEngine::OpenFirst(KanaReadingEngine::DefaultChoices());
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(0, unsetenv("SORONE_UNIDIC_DICDIR"));
    ASSERT_NE(nullptr, engine);
    EXPECT_STREQ("IPA dictionary", engine->DictionaryName());
    EXPECT_EQ("にほんのきょうは", engine->Read("日本の今日は"));
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
    EXPECT_NE(std::string::npos, err.find(ipa + " does not hold UniDic")) << err;

    // UniDic given as the IPA dictionary is not read as it either.
    const auto choices = KanaReadingEngine::DefaultChoices();
    if (!std::filesystem::exists(choices[0].dictionaryDir + "/sys.dic"))
        GTEST_SKIP() << "UniDic is not installed";
    KanaReadingEngine::Options unidicAsIpa = KanaReadingEngine::DefaultOptions();
    unidicAsIpa.dictionaryDir = choices[0].dictionaryDir;
    EXPECT_EQ(nullptr, KanaReadingEngine::Open(unidicAsIpa));
}

// A SORONE_DICTIONARY that names neither dictionary is ignored with one line, however often the
// choices are made.
TEST_F(DictionaryChoice, UnknownForcedDictionaryIsIgnoredWithOneLine) {
    const struct {
        const char* value;
        bool said;
    } cases[] = {{"unidic", false}, {"ipadic", false}, {"ipa", true}, {"UniDic", true}};
    for (const auto& c : cases) {
        ASSERT_EQ(0, setenv("SORONE_DICTIONARY", c.value, 1));
        testing::internal::CaptureStderr();
        KanaReadingEngine::DefaultChoices();
        KanaReadingEngine::DefaultChoices();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.said ? 1 : 0, std::count(err.begin(), err.end(), '\n')) << c.value << err;
        if (c.said) {
            EXPECT_NE(std::string::npos, err.find(std::string("SORONE_DICTIONARY=") + c.value))
                << err;
        }
    }
    ASSERT_EQ(0, unsetenv("SORONE_DICTIONARY"));
}

}  // namespace
