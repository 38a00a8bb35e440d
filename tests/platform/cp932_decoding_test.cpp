// CP932 to UTF-8 against iconv asked there and then: every byte on its own, every lead byte with
// every byte after it, and texts of many characters, with and without offsets.

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include "platform/encoding.h"

namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

class Cp932Decoding : public testing::Test {
protected:
    void SetUp() override {
        m_cd = iconv_open("UTF-8", "CP932");
        ASSERT_NE(m_cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no CP932";
    }
    void TearDown() override {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    // iconv's UTF-8 of bytes when it takes all of them; empty when it refuses them.
    std::string Iconv(const std::string& bytes) {
        std::string out(bytes.size() * 4 + 8, '\0');
        char* src = const_cast<char*>(bytes.data());
        std::size_t srcLeft = bytes.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            srcLeft != 0)
            return {};
        out.resize(out.size() - dstLeft);
        return out;
    }
    // What one byte becomes: iconv's character, or "?".
    std::string OneByte(unsigned char b) {
        const std::string got = Iconv(std::string(1, static_cast<char>(b)));
        return got.empty() ? "?" : got;
    }
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
};

TEST_F(Cp932Decoding, EachByteAloneAsIconvDecodesIt) {
    for (unsigned b = 1; b < 0x100; ++b) {
        const std::string byte(1, static_cast<char>(b));
        ASSERT_EQ(OneByte(static_cast<unsigned char>(b)), Cp932ToUtf8(byte)) << std::hex << b;
    }
}

// A pair iconv refuses is "?", and takes the byte after the lead with it when that byte may
// follow a lead (0x40 and up); a lower one is read on its own.
TEST_F(Cp932Decoding, EachLeadByteWithEachByteAfterItAsIconvDecodesIt) {
    int decoded = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLead(static_cast<unsigned char>(lead))) continue;
        for (unsigned trail = 1; trail < 0x100; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string expected = Iconv(pair);
            decoded += !expected.empty();
            if (expected.empty())
                expected = trail >= 0x40 ? "?" : "?" + OneByte(static_cast<unsigned char>(trail));
            ASSERT_EQ(expected, Cp932ToUtf8(pair)) << std::hex << lead << " " << trail;
        }
    }
    EXPECT_GT(decoded, 7000);
}

// Texts of characters that iconv decodes, decoded whole by iconv; the same with offsets.
TEST_F(Cp932Decoding, TextsAsIconvDecodesThemWhole) {
    std::vector<std::string> characters;
    for (unsigned b = 1; b < 0x100; ++b)
        if (!IsLead(static_cast<unsigned char>(b)) && OneByte(static_cast<unsigned char>(b)) != "?")
            characters.emplace_back(1, static_cast<char>(b));
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead)
        for (unsigned trail = 0x40; trail < 0x100 && IsLead(static_cast<unsigned char>(lead));
             ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            if (!Iconv(pair).empty()) characters.push_back(pair);
        }
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, characters.size() - 1);
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        for (int k = 0; k < 40; ++k) text += characters[pick(random)];
        const std::string whole = Iconv(text);
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(whole, Cp932ToUtf8(text));
        std::vector<std::size_t> offsets;
        ASSERT_EQ(whole, Cp932ToUtf8(text, offsets));
        ASSERT_EQ(whole.size() + 1, offsets.size());
    }
}

}  // namespace
