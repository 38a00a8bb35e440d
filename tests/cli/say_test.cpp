#include "cli/say.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/wave_image.h"
#include "version.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

struct SayRun {
    int status;
    std::string out, err;
};

// Runs sorone-say with these arguments and this standard input.
SayRun Say(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "sorone-say");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    File in(std::tmpfile()), out(std::tmpfile()), err(std::tmpfile());
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::rewind(in.get());
    const int status =
        RunSay(static_cast<int>(args.size()), argv.data(), in.get(), out.get(), err.get());
    return {status, Contents(out.get()), Contents(err.get())};
}

struct ClipsCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string printed;
};

class SayClips : public testing::TestWithParam<ClipsCase> {};

TEST_P(SayClips, PrintsTheClipOfEachTick) {
    const ClipsCase& c = GetParam();
    std::vector<std::string> args{"--raw", "--clips"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const SayRun r = Say(args, c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.printed);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SayClips,
    testing::Values(ClipsCase{"gakkou", {"がっこう"}, "", "5 17 9 2\n"},
                    ClipsCase{"arguments_joined_with_a_space", {"あ", "い"}, "", "0 48 1\n"},
                    ClipsCase{"standard_input", {}, "かな\n", "5 20\n"},
                    ClipsCase{"empty_standard_input_reads_a_question_mark", {}, "", "48\n"},
                    ClipsCase{"empty_argument_reads_a_question_mark", {""}, "", "48\n"},
                    ClipsCase{"character_without_cp932", {"あ😀"}, "", "0 48\n"},
                    ClipsCase{"invalid_utf8_byte", {"\xFF\x82"}, "", "48 48\n"},
                    ClipsCase{"half_width_katakana", {"ｶﾞｯｺｳ"}, "", "5 48 17 9 2\n"},
                    ClipsCase{"after_double_dash", {"--", "--raw"}, "", "48 48 48 48 48\n"}),
    [](const testing::TestParamInfo<ClipsCase>& info) { return std::string(info.param.name); });

TEST(Say, KanjiAreReadInKanaUnlessRaw) {
    EXPECT_EQ(Say({"--clips", "日本"}).out, "21 29 47\n");
    EXPECT_EQ(Say({"--raw", "--clips", "日本"}).out, "48 48\n");
    EXPECT_EQ(Say({"--reading", "今日は良い天気ですね"}).out, "きょうはよいてんきですね\n");
    EXPECT_EQ(Say({"--raw", "--reading", "今日は"}).out, "今日は\n");
    // Standard input is converted as a text argument is; an empty one still reads as "?".
    EXPECT_EQ(Say({"--reading"}, "日本\n").out, "にほん\n");
    EXPECT_EQ(Say({"--clips"}, "").out, "48\n");
}

TEST(Say, UsageErrorsExitWithTwoAndOneLine) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--wav"}}) {
        const SayRun r = Say(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(r.err.rfind("sorone-say: ", 0), 0u) << r.err;
    }
}

TEST(Say, HelpAndVersion) {
    const SayRun help = Say({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: sorone-say [OPTION]... [TEXT]..."), std::string::npos);
    for (const char* option : {"--raw", "--clips", "--wav"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const SayRun version = Say({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version, then the dictionary that the readings come from.
    const std::string first = std::string("sorone-say ") + SORONE_FILE_VERSION + "\n";
    EXPECT_EQ(version.out.substr(0, first.size()), first);
    const std::string second = version.out.substr(first.size());
    EXPECT_TRUE(second == "readings: UniDic\n" || second == "readings: IPA dictionary\n") << second;
    EXPECT_EQ(std::string(SORONE_FILE_VERSION), "1.1.3.5");
}

TEST(Say, UnwritableWavPathExitsWithOne) {
    const SayRun r = Say({"--raw", "--wav", "/nonexistent-folder/out.wav", "あ"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent-folder/out.wav"), std::string::npos);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"));
    std::vector<std::uint8_t> bytes;
    if (!f) return bytes;
    int c;
    while ((c = std::fgetc(f.get())) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

WaveView BuiltInClip(const char* name) {
    HRSRC res = FindResourceA(nullptr, name, "WAVE");
    const void* image = LockResource(LoadResource(nullptr, res));
    return ParseWaveImage(image, SizeofResource(nullptr, res)).value();
}

TEST(Say, WavHoldsTheClipsBackToBackAt22050HzWithoutLoss) {
    const std::string path = testing::TempDir() + "say_test.wav";
    const SayRun r = Say({"--raw", "--wav", path, "あ?"});  // clip 0 (8-bit), clip 48 (16-bit)
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    const std::optional<WaveView> wav = ParseWaveImage(bytes.data(), bytes.size());
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->format, (WaveFormat{1, 22050, 16}));

    const WaveView a = BuiltInClip("IDR_WAVE01");
    const WaveView q = BuiltInClip("IDR_WAVE49");
    ASSERT_EQ(a.format, (WaveFormat{1, 11025, 8}));
    ASSERT_EQ(q.format, (WaveFormat{1, 22050, 16}));
    ASSERT_EQ(wav->size, a.size * 2 * 2 + q.size);
    const auto sample = [&](std::size_t i) {
        return static_cast<std::int16_t>(wav->data[2 * i] | (wav->data[2 * i + 1] << 8));
    };
    // Each 8-bit sample comes out as it is, widened, followed by the point halfway to the next
    // one (the last one is held); the 16-bit clip is copied as it is.
    const auto widened = [&](std::size_t i) { return (int{a.data[i]} - 128) * 256; };
    for (std::size_t i = 0; i < a.size; ++i) {
        ASSERT_EQ(sample(2 * i), widened(i)) << i;
        const int next = i + 1 < a.size ? widened(i + 1) : widened(i);
        ASSERT_EQ(sample(2 * i + 1), (widened(i) + next) / 2) << i;
    }
    for (std::size_t i = 0; i < q.size / 2; ++i) {
        const auto expected = static_cast<std::int16_t>(q.data[2 * i] | (q.data[2 * i + 1] << 8));
        ASSERT_EQ(sample(2 * a.size + i), expected) << i;
    }
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    File f(std::fopen(path.c_str(), "wb"));
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    return path;
}

TEST(Say, FilesFollowTheTextAsDroppedFilesDo) {
    const std::string sjis = WriteTemp("say_sjis.txt", "\x82\xA9\r\n");  // か CR LF, Shift_JIS
    const std::string utf8 = WriteTemp("say_utf8.txt", "な");            // UTF-8
    const SayRun r = Say({"--raw", "--clips", "あ", "--file", sjis, "--file=" + utf8});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0 5 48 20\n");
}

TEST(Say, WithFilesAndNoTextStandardInputIsNotRead) {
    const std::string path = WriteTemp("say_only.txt", "\x82\xF1");  // ん
    const SayRun r = Say({"--raw", "--clips", "--file", path}, "\x82\xA0");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "47\n");
}

TEST(Say, AFileThatCannotBeReadIsNamedAndTheRestIsRead) {
    const std::string good = WriteTemp("say_good.txt", "\x82\xF1");  // ん
    const std::string missing = testing::TempDir() + "say_missing.txt";
    std::remove(missing.c_str());
    const SayRun r =
        Say({"--raw", "--clips", "--file", missing, "--file", testing::TempDir(), "--file", good});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "47\n");
    // One line for each file that could not be read, naming it.
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(testing::TempDir()), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
}

TEST(Say, ReadingPrintsTheTextThatWouldBeRead) {
    const std::string path = WriteTemp("say_reading.txt", "\x82\xA2\r\n");  // い CR LF
    const SayRun r = Say({"--raw", "--reading", "かな", "--file", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "かない\n\n");  // the file's line feed, then the line's end
}

}  // namespace
