// The user dictionary is checked before MeCab loads it: the program's own dictionary passes and
// gives its readings, and a dictionary that is cut short, altered or made for another system
// dictionary is refused, and the engine then reads with the system dictionary alone.

#include "conversion/mecab_dictionary_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "conversion/kana_reading.h"
#include "tests/conversion/temp_folder.h"

namespace {

using Image = std::vector<unsigned char>;

Image ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Image& image) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
}

std::uint32_t Get32(const Image& image, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | image.at(at + static_cast<std::size_t>(i));
    return v;
}

void Put32(Image& image, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) image.at(at + i) = static_cast<unsigned char>(v >> (8 * i));
}

// The magic MeCab expects for the image's size, so that a case fails on what it means to.
void FixMagic(Image& image) {
    Put32(image, 0, static_cast<std::uint32_t>(image.size()) ^ 0xef718f77u);
}

// Where the token section starts, from the header.
std::size_t Tokens(const Image& image) { return 72 + Get32(image, 24); }

// The first unit of the double-array where an entry ends (check equal to its index, base below
// zero).
std::size_t FirstEntryUnit(const Image& image) {
    for (std::size_t unit = 0; 72 + unit * 8 < Tokens(image); ++unit) {
        const std::size_t at = 72 + unit * 8;
        if (Get32(image, at + 4) == unit && static_cast<std::int32_t>(Get32(image, at)) < 0)
            return unit;
    }
    ADD_FAILURE() << "no entry in the double-array";
    return 0;
}

class UserDictionaryCheck : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sorone-userdic-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_dir = pattern;
        m_real = ReadFile(kRealDictionary);
        ASSERT_GT(m_real.size(), 100u);
        Image head(kMecabDictionaryHeaderSize);
        std::ifstream(kSystemDictionary, std::ios::binary)
            .read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        const std::optional<MecabDictionaryHeader> system =
            ParseMecabDictionaryHeader(head, std::filesystem::file_size(kSystemDictionary));
        ASSERT_TRUE(system);
        m_system = *system;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The reading of text by an engine opened with image as its user dictionary.
    std::string ReadWith(const Image& image, const std::string& text) {
        const std::string path = m_dir + "/user.dic";
        WriteFile(path, image);
        KanaReadingEngine::Options options;
        options.dictionaryDir = SORONE_MECAB_DICDIR_FOR_TEST;
        options.userDictionary = path;
        const std::unique_ptr<KanaReadingEngine> engine = KanaReadingEngine::Open(options);
        return engine ? engine->Read(text) : "(no engine)";
    }

    static constexpr const char* kRealDictionary = SORONE_USER_DIC_FOR_TEST;
    static constexpr const char* kSystemDictionary = SORONE_MECAB_DICDIR_FOR_TEST "/sys.dic";
    std::string m_dir;
    Image m_real;
    MecabDictionaryHeader m_system;
};

TEST_F(UserDictionaryCheck, AcceptsTheProgramsDictionaryAndReadsWithIt) {
    const std::optional<MecabDictionaryHeader> header =
        ParseMecabDictionaryHeader(m_real, m_real.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(kMecabUserDictionary, header->type);
    EXPECT_EQ("utf-8", header->charset);
    EXPECT_TRUE(IsSafeMecabUserDictionary(m_real, m_system));
    EXPECT_EQ("にほん", ReadWith(m_real, "日本"));
    EXPECT_EQ("きみどりいろ", ReadWith(m_real, "黄緑色"));
}

struct Mutation {
    const char* name;
    std::function<void(Image&)> apply;
};

void PrintTo(const Mutation& m, std::ostream* os) { *os << m.name; }

class UserDictionaryMutation : public UserDictionaryCheck,
                               public testing::WithParamInterface<Mutation> {};

TEST_P(UserDictionaryMutation, IsRefusedAndTheEngineReadsWithoutIt) {
    Image image = m_real;
    GetParam().apply(image);
    EXPECT_FALSE(IsSafeMecabUserDictionary(image, m_system));
    // The system dictionary alone puts にっぽん first.
    EXPECT_EQ("にっぽん", ReadWith(image, "日本"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserDictionaryMutation,
    testing::Values(
        Mutation{"Empty", [](Image& i) { i.clear(); }},
        Mutation{"CutByOneByte", [](Image& i) { i.pop_back(); }},
        Mutation{"CutByOneByteWithItsMagic",
                 [](Image& i) {
                     i.pop_back();
                     FixMagic(i);
                 }},
        Mutation{"CutToTheHeader",
                 [](Image& i) {
                     i.resize(72);
                     FixMagic(i);
                 }},
        Mutation{"ShorterThanMeCabsMinimum",
                 [](Image& i) {
                     i.resize(99);
                     FixMagic(i);
                 }},
        Mutation{"WrongMagic", [](Image& i) { i[0] ^= 1; }},
        Mutation{"OtherVersion", [](Image& i) { Put32(i, 4, 101); }},
        Mutation{"SystemDictionary", [](Image& i) { Put32(i, 8, 0); }},
        Mutation{"DoubleArrayLargerThanTheFile", [](Image& i) { Put32(i, 24, Get32(i, 24) + 8); }},
        Mutation{"FeaturesSmallerThanTheFile", [](Image& i) { Put32(i, 32, Get32(i, 32) - 1); }},
        Mutation{"SectionsWrappingAround",
                 [](Image& i) {
                     Put32(i, 32, Get32(i, 32) + 0x80000000u);
                     Put32(i, 28, Get32(i, 28) + 0x80000000u);
                 }},
        Mutation{"DoubleArrayNotInUnits",
                 [](Image& i) {
                     Put32(i, 24, Get32(i, 24) - 4);
                     Put32(i, 28, Get32(i, 28) + 4);
                 }},
        Mutation{"CharsetNotEnded", [](Image& i) { std::memset(i.data() + 40, 'u', 32); }},
        Mutation{"OtherCharset", [](Image& i) { std::memcpy(i.data() + 40, "euc-jp", 7); }},
        Mutation{"OtherContextSizes", [](Image& i) { Put32(i, 16, Get32(i, 16) + 1); }},
        Mutation{"FeaturesNotEnded", [](Image& i) { i.back() = 'x'; }},
        Mutation{"TokenFeaturePastItsSection",
                 [](Image& i) { Put32(i, Tokens(i) + 8, Get32(i, 32)); }},
        Mutation{"TokenLeftIdOutsideTheMatrix",
                 [](Image& i) {
                     i[Tokens(i)] = 0xff;
                     i[Tokens(i) + 1] = 0xff;
                 }},
        Mutation{"TokenRightIdOutsideTheMatrix",
                 [](Image& i) {
                     i[Tokens(i) + 2] = 0xff;
                     i[Tokens(i) + 3] = 0xff;
                 }},
        Mutation{"RootPastTheArray", [](Image& i) { Put32(i, 72, Get32(i, 24) / 8); }},
        Mutation{"RootBelowZero", [](Image& i) { Put32(i, 72, 0xfffffff0u); }},
        Mutation{"EntryNamingTokensPastTheSection",
                 [](Image& i) {
                     // Value (index << 8 | count) of 255 tokens from the last one; base = -value
                     // - 1.
                     const std::uint32_t tokens = Get32(i, 28) / 16;
                     const std::int64_t value = (std::int64_t{tokens - 1} << 8) | 255;
                     Put32(i, 72 + FirstEntryUnit(i) * 8, static_cast<std::uint32_t>(-value - 1));
                 }}),
    [](const testing::TestParamInfo<Mutation>& info) { return std::string(info.param.name); });

// Random damage of the kind a planted or corrupted file carries: one to four bytes changed in
// the header, among the tokens or anywhere, and the magic then made right half the time. The
// check must let through only what MeCab loads and looks words up in without a fault: given to
// MeCab unchecked, about one in six of these files crashes it in its lookup.
TEST_F(UserDictionaryCheck, RandomDamageIsRefusedOrReadsSafely) {
    std::mt19937 random(20261218);
    const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::size_t tokens = Tokens(m_real), tokenBytes = Get32(m_real, 28);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        Image image = m_real;
        const std::size_t changes = 1 + below(4);
        for (std::size_t k = 0; k < changes; ++k) {
            const std::size_t where = below(10);
            const std::size_t at = where < 3   ? 4 + below(68)
                                   : where < 6 ? tokens + below(tokenBytes)
                                               : 4 + below(image.size() - 4);
            image.at(at) = static_cast<unsigned char>(random());
        }
        if (below(2) == 0) FixMagic(image);
        if (!IsSafeMecabUserDictionary(image, m_system)) {
            ++refused;
            continue;
        }
        EXPECT_NE("(no engine)",
                  ReadWith(image, "日本の黄緑色と緑色、青紫の桜色。日本人は黄土色を見た"))
            << "round " << round;
    }
    // Both sides are taken: much of the damage falls on units of the double-array that no
    // lookup reaches, or on feature text.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 300);
}

// The system dictionary's files are checked as the user dictionary is, against the connection
// matrix beside them; a damaged one is refused with one line, and the other dictionary serves.
class SystemDictionaryCheck : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_real = new Image(ReadFile(kSystemDictionary));
        s_unknown = new Image(ReadFile(std::string(kDictionaryDir) + "/unk.dic"));
        const Image matrix = ReadFile(std::string(kDictionaryDir) + "/matrix.bin");
        ASSERT_GE(matrix.size(), 4u);
        s_left = matrix[0] | matrix[1] << 8;
        s_right = matrix[2] | matrix[3] << 8;
    }
    static void TearDownTestSuite() {
        delete s_real;
        delete s_unknown;
    }
    void SetUp() override { ASSERT_GT(s_real->size(), 100u); }

    // A dictionary folder whose files are the real ones but for the images given.
    std::string Folder(const char* name, const Image* system, const Image* unknown = nullptr,
                       const Image* matrix = nullptr) {
        const std::string dir = m_temp.Path() + "/" + name;
        std::filesystem::create_directory(dir);
        for (const char* file : {"dicrc", "char.bin", "matrix.bin", "sys.dic", "unk.dic"}) {
            const Image* own = std::string(file) == "sys.dic"      ? system
                               : std::string(file) == "unk.dic"    ? unknown
                               : std::string(file) == "matrix.bin" ? matrix
                                                                   : nullptr;
            if (own)
                WriteFile(dir + "/" + file, *own);
            else
                std::filesystem::create_symlink(std::string(kDictionaryDir) + "/" + file,
                                                dir + "/" + file);
        }
        return dir;
    }
    std::string Cache() const { return m_temp.Path() + "/cache/sorone/dictionary-checks"; }

    static constexpr const char* kDictionaryDir = SORONE_MECAB_DICDIR_FOR_TEST;
    static constexpr const char* kSystemDictionary = SORONE_MECAB_DICDIR_FOR_TEST "/sys.dic";
    static inline Image* s_real = nullptr;
    static inline Image* s_unknown = nullptr;
    static inline std::uint32_t s_left = 0;
    static inline std::uint32_t s_right = 0;
    TempFolder m_temp{"sorone-sysdic"};
};

// Tokens overwritten with other bytes, as a damaged copy of the dictionary has them: every 7th
// byte of count tokens from the first.
void OverwriteTokens(Image& i, std::size_t count) {
    for (std::size_t k = 0; k < count * 16; k += 7) i.at(Tokens(i) + k) = 0xA5;
}

TEST_F(SystemDictionaryCheck, TheInstalledDictionaryPasses) {
    EXPECT_TRUE(IsSafeMecabSystemDictionary(*s_real, kMecabSystemDictionary, s_left, s_right));
    EXPECT_TRUE(
        IsSafeMecabSystemDictionary(*s_unknown, kMecabUnknownWordDictionary, s_left, s_right));
    const MecabSystemDictionaryVerdict verdict = CheckMecabSystemDictionary(kDictionaryDir, "");
    EXPECT_TRUE(verdict.sound);
    EXPECT_EQ("", verdict.damagedFile);
}

TEST_F(SystemDictionaryCheck, DamageIsRefused) {
    const struct {
        const char* name;
        std::function<void(Image&)> apply;
    } cases[] = {
        {"CutByOneByteWithItsMagic",
         [](Image& i) {
             i.pop_back();
             FixMagic(i);
         }},
        {"UserDictionary", [](Image& i) { Put32(i, 8, kMecabUserDictionary); }},
        {"OtherContextSizes", [](Image& i) { Put32(i, 16, Get32(i, 16) + 1); }},
        {"TokensOverwritten", [](Image& i) { OverwriteTokens(i, 2000); }},
        {"TokenFeaturePastItsSection", [](Image& i) { Put32(i, Tokens(i) + 8, Get32(i, 32)); }},
        {"TokenLeftIdOutsideTheMatrix",
         [](Image& i) {
             i[Tokens(i)] = 0xff;
             i[Tokens(i) + 1] = 0xff;
         }},
        {"RootPastTheArray", [](Image& i) { Put32(i, 72, Get32(i, 24) / 8); }},
        {"EntryNamingTokensPastTheSection",
         [](Image& i) {
             const std::uint32_t tokens = Get32(i, 28) / 16;
             const std::int64_t value = (std::int64_t{tokens - 1} << 8) | 255;
             Put32(i, 72 + FirstEntryUnit(i) * 8, static_cast<std::uint32_t>(-value - 1));
         }},
    };
    for (const auto& c : cases) {
        Image image = *s_real;
        c.apply(image);
        EXPECT_FALSE(IsSafeMecabSystemDictionary(image, kMecabSystemDictionary, s_left, s_right))
            << c.name;
    }
    // The unknown words' dictionary is held to the same.
    Image unknown = *s_unknown;
    OverwriteTokens(unknown, 4);
    EXPECT_FALSE(
        IsSafeMecabSystemDictionary(unknown, kMecabUnknownWordDictionary, s_left, s_right));
    EXPECT_FALSE(IsSafeMecabSystemDictionary(*s_unknown, kMecabSystemDictionary, s_left, s_right));
}

// Each damaged file of a folder is named; the engine does not open the folder and says so in
// one line, and the other dictionary is read with instead.
TEST_F(SystemDictionaryCheck, ADamagedFolderIsPassedOverWithOneLine) {
    Image words = *s_real;
    OverwriteTokens(words, 2000);
    Image guesses = *s_unknown;
    OverwriteTokens(guesses, 4);
    Image matrix = ReadFile(std::string(kDictionaryDir) + "/matrix.bin");
    matrix.resize(matrix.size() - 2);
    const struct {
        std::string dir;
        const char* damaged;
    } cases[] = {
        {Folder("words", &words), "sys.dic"},
        {Folder("guesses", nullptr, &guesses), "unk.dic"},
        {Folder("matrix", nullptr, nullptr, &matrix), "matrix.bin"},
    };
    for (const auto& c : cases) {
        const MecabSystemDictionaryVerdict verdict = CheckMecabSystemDictionary(c.dir, Cache());
        EXPECT_FALSE(verdict.sound) << c.damaged;
        EXPECT_EQ(c.damaged, verdict.damagedFile);

        KanaReadingEngine::Options options;
        options.dictionaryDir = c.dir;
        testing::internal::CaptureStderr();
        EXPECT_EQ(nullptr, KanaReadingEngine::Open(options)) << c.damaged;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
        EXPECT_NE(std::string::npos, err.find(c.dir + ": " + c.damaged + " is damaged")) << err;

        // As UniDic, the folder is passed over for the IPA dictionary.
        options.dictionaryDir = kDictionaryDir;
        const auto engine =
            KanaReadingEngine::OpenFirst(KanaReadingEngine::DictionaryChoices("", c.dir, options));
        ASSERT_NE(nullptr, engine) << c.damaged;
        EXPECT_STREQ("IPA dictionary", engine->DictionaryName());
        EXPECT_EQ("にっぽんのくに", engine->Read("日本の国"));
    }
}

// The verdict is kept by the files' identity: a second check of the same files is the kept
// verdict, and a file changed in place or put in place of another is checked again.
TEST_F(SystemDictionaryCheck, TheVerdictIsKeptUntilAFileChanges) {
    const std::string dir = Folder("kept", s_real);
    // The verdict on folder, which must be sound or not and come from the cache or not.
    const auto expect = [this](const std::string& folder, bool sound, bool fromCache) {
        const MecabSystemDictionaryVerdict verdict = CheckMecabSystemDictionary(folder, Cache());
        EXPECT_EQ(sound, verdict.sound) << folder;
        EXPECT_EQ(fromCache, verdict.fromCache) << folder;
        return verdict;
    };
    expect(dir, true, false);
    expect(dir, true, true);

    // Damaged in place, with the same size: checked again and refused, and that kept.
    Image words = *s_real;
    OverwriteTokens(words, 2000);
    {
        std::fstream f(dir + "/sys.dic", std::ios::binary | std::ios::in | std::ios::out);
        f.write(reinterpret_cast<const char*>(words.data()),
                static_cast<std::streamsize>(words.size()));
    }
    expect(dir, false, false);
    EXPECT_EQ("sys.dic", expect(dir, false, true).damagedFile);

    // Another file renamed into its place.
    WriteFile(dir + "/sys.dic.new", *s_real);
    std::filesystem::rename(dir + "/sys.dic.new", dir + "/sys.dic");
    expect(dir, true, false);

    // The real folder's verdict is kept beside the others.
    expect(kDictionaryDir, true, false);
    expect(kDictionaryDir, true, true);
    expect(dir, true, true);
}

TEST(MecabDictionaryCheckCache, LiesInTheUsersCacheFolder) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::string saved = cache ? cache : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ASSERT_EQ(0, setenv("XDG_CACHE_HOME", "/c", 1));
    EXPECT_EQ("/c/sorone/dictionary-checks", MecabDictionaryCheckCacheFile());
    ASSERT_EQ(0, setenv("XDG_CACHE_HOME", "relative", 1));
    ASSERT_EQ(0, setenv("HOME", "/h", 1));
    EXPECT_EQ("/h/.cache/sorone/dictionary-checks", MecabDictionaryCheckCacheFile());
    setenv("HOME", home.c_str(), 1);
    if (cache)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

}  // namespace
