// The user dictionary is checked before MeCab loads it: the program's own dictionary passes and
// gives its readings, and a dictionary that is cut short, altered or made for another system
// dictionary is refused, and the engine then reads with the system dictionary alone.

#include "conversion/mecab_dictionary_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "conversion/kana_reading.h"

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

}  // namespace
