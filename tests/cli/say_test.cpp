#include "cli/say.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/wav_file_writer.h"
#include "platform/resource.h"
#include "platform/wave_image.h"
#include "tests/cli/say_test_support.h"
#include "tests/conversion/temp_folder.h"
#include "version.h"

namespace {

using namespace std::string_literals;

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
                    ClipsCase{"after_double_dash", {"--", "--raw"}, "", "48 48 48 48 48\n"},
                    ClipsCase{"nul_on_standard_input_is_skipped", {}, "か\0な"s, "5 20\n"},
                    ClipsCase{"only_the_last_line_end_is_dropped", {}, "かな\n\n", "5 20 48\n"},
                    ClipsCase{"last_line_end_crlf", {}, "かな\r\n", "5 20\n"},
                    ClipsCase{"combining_voiced_mark", {"か\u3099"}, "", "5\n"},
                    ClipsCase{"variation_selector", {"あ\ufe00い"}, "", "0 1\n"}),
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
    const std::string wav = testing::TempDir() + "say_usage.wav";
    std::remove(wav.c_str());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--wav"},
          std::vector<std::string>{"--wav", wav, "--clips", "あ"},
          std::vector<std::string>{"--reading", "--wav=" + wav, "あ"}}) {
        const SayRun r = Say(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(r.err.rfind("sorone-say: ", 0), 0u) << r.err;
    }
    EXPECT_FALSE(std::ifstream(wav).good());  // no WAV file was begun
}

TEST(Say, HelpAndVersion) {
    const SayRun help = Say({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: sorone-say [OPTION]... [TEXT]..."), std::string::npos);
    for (const char* option : {"--raw", "--clips", "--wav", "--natural"})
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

WaveView BuiltInClip(const char* name, const char* type = "WAVE") {
    HRSRC res = FindResourceA(nullptr, name, type);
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

struct VoiceWavCase {
    const char* name;
    std::vector<std::string> options;
    const char* type;  // the voice whose clips the file holds
};

class SayVoiceWav : public testing::TestWithParam<VoiceWavCase> {};

// --clear and --slow choose the voice of the clips written: the clear voice's, at the file's own
// rate, sample for sample; the slow 8-bit voice's widened as the default voice's are.
TEST_P(SayVoiceWav, HoldsTheChosenVoicesClips) {
    const VoiceWavCase& c = GetParam();
    const std::string path = testing::TempDir() + "say_voice_" + c.name + ".wav";
    std::vector<std::string> args = c.options;
    for (const char* a : {"--raw", "--wav", path.c_str(), "し"}) args.emplace_back(a);
    const SayRun r = Say(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    const std::optional<WaveView> wav = ParseWaveImage(bytes.data(), bytes.size());
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->format, (WaveFormat{1, 22050, 16}));
    const WaveView si = BuiltInClip("IDR_WAVE12", c.type);
    if (si.format.bitsPerSample == 16) {
        EXPECT_EQ(si.format, (WaveFormat{1, 22050, 16}));
        ASSERT_EQ(wav->size, si.size);
        EXPECT_TRUE(std::equal(si.data, si.data + si.size, wav->data));
    } else {
        ASSERT_EQ(wav->size, si.size * 2 * 2);
        for (std::size_t i = 0; i < si.size; ++i)
            ASSERT_EQ(std::int16_t(wav->data[4 * i] | (wav->data[4 * i + 1] << 8)),
                      (int{si.data[i]} - 128) * 256)
                << i;
    }
    EXPECT_NE(si.size, BuiltInClip("IDR_WAVE12").size) << "another voice's clip";
}

INSTANTIATE_TEST_SUITE_P(
    Voices, SayVoiceWav,
    testing::Values(VoiceWavCase{"Clear", {"--clear"}, "WAVE_CLEAR"},
                    VoiceWavCase{"Slow", {"--slow"}, "WAVE_SLOW"},
                    VoiceWavCase{"ClearSlow", {"--slow", "--clear"}, "WAVE_CLEAR_SLOW"}),
    [](const testing::TestParamInfo<VoiceWavCase>& info) { return std::string(info.param.name); });

// With --natural, the clips are the natural reader's: clip k of 49 and up is IDR_WAVE<k+1>.
INSTANTIATE_TEST_SUITE_P(
    Natural, SayClips,
    testing::Values(ClipsCase{"gakkou", {"--natural", "がっこう"}, "", "50 49 9 2\n"},
                    ClipsCase{"fairu", {"--natural", "ファイル"}, "", "109 1 42\n"},
                    ClipsCase{"half_width_ga_and_small_tsu", {"--natural", "ｶﾞｯ"}, "", "50 49\n"},
                    ClipsCase{"long_vowel_mark", {"--natural", "カード"}, "", "5 0 64\n"},
                    ClipsCase{"file_too", {"--natural"}, "きゃ\n", "76\n"}),
    [](const testing::TestParamInfo<ClipsCase>& info) { return std::string(info.param.name); });

// Particles that the conversion tagged are voiced as spoken; a text read as typed has no tags.
TEST(Say, NaturalVoicesConvertedParticlesAsSpoken) {
    EXPECT_EQ(Say({"--natural", "--clips", "きょうは"}).out, "78 2 45\n");
    EXPECT_EQ(Say({"--natural", "--clips", "--raw", "きょうは"}).out, "78 2 25\n");
    EXPECT_EQ(Say({"--clips", "きょうは"}).out, "6 39 2 25\n");
}

TEST(Say, NaturalWavHoldsTheNaturalClips) {
    const std::string path = testing::TempDir() + "say_natural_test.wav";
    const SayRun r = Say({"--raw", "--natural", "--wav", path, "がっ"});  // clips 50 and 49
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    const std::optional<WaveView> wav = ParseWaveImage(bytes.data(), bytes.size());
    ASSERT_TRUE(wav.has_value());
    const WaveView ga = BuiltInClip("IDR_WAVE51");
    const WaveView pause = BuiltInClip("IDR_WAVE50");
    ASSERT_EQ(wav->size, (ga.size + pause.size) * 2 * 2);
    const auto sample = [&](std::size_t i) {
        return static_cast<std::int16_t>(wav->data[2 * i] | (wav->data[2 * i + 1] << 8));
    };
    for (std::size_t i = 0; i < ga.size; ++i)
        ASSERT_EQ(sample(2 * i), (int{ga.data[i]} - 128) * 256) << i;
    for (std::size_t i = 2 * ga.size; i < wav->size / 2; ++i) ASSERT_EQ(sample(i), 0) << i;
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

TEST(Say, NulOnStandardInputIsSkippedBeforeTheReading) {
    EXPECT_EQ(Say({"--reading"}, "日\0本\n"s).out, "にほん\n");
}

// A UTF-8 byte-order mark that starts standard input is left out, as it is of a file; one
// later on is a character like any other, which CP932 lacks.
TEST(Say, AByteOrderMarkThatStartsStandardInputIsLeftOut) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::pair<std::string, std::string> kCases[] = {
        {bom + "日本\n", "にほん\n"},
        {bom + "日本", "にほん\n"},
        {bom + "\r\n日本", "\r\nにほん\n"},
        {"\0"s + bom + "日本", "にほん\n"},
        {"日本\n" + bom + "本", "にほん\n?ほん\n"},
        {bom, "?\n"},
    };
    for (const auto& [in, reading] : kCases) EXPECT_EQ(Say({"--reading"}, in).out, reading) << in;
    EXPECT_EQ(Say({"--raw", "--clips"}, bom + "あ").out, "0\n");
    EXPECT_EQ(Say({"--natural", "--clips"}, bom + "東京へ").out,
              Say({"--natural", "--clips"}, "東京へ").out);
    // The same bytes as a file read alike.
    const std::string path = WriteTemp("say_bom.txt", bom + "あ");
    EXPECT_EQ(Say({"--raw", "--clips", "--file", path}).out, "0\n");
}

TEST(Say, TheReadingOfStandardInputLineByLineIsTheReadingOfTheWhole) {
    // Each line keeps its ending; the last line's is left out and one \n written after it.
    const std::pair<std::string, std::string> kCases[] = {
        {"日本\n今日は\n", "にほん\nきょうは\n"},
        {"日本\r\n今日は\r\n", "にほん\r\nきょうは\n"},
        {"日本\n\n", "にほん\n\n"},
        {"日本\n今日は", "にほん\nきょうは\n"},
        {"\0日\0本"s, "にほん\n"},
    };
    for (const auto& [in, reading] : kCases) EXPECT_EQ(Say({"--reading"}, in).out, reading) << in;
    EXPECT_EQ(Say({"--raw", "--reading"}, "日本\n今日は\r\n").out, "日本\n今日は\n");
}

TEST(Say, CombiningCharactersOfAUtf8FileAreComposed) {
    const std::string path = WriteTemp("say_nfc.txt", "は\u309aン\n");  // ぱン
    const SayRun r = Say({"--raw", "--reading", "--file", path});
    EXPECT_EQ(r.out, "ぱン\n\n");
}

TEST(Say, PathsInMessagesAreQuotedAsLsQuotesThem) {
    const std::string missing = testing::TempDir() + "say_\x1b[31mred\nline";
    std::remove(missing.c_str());
    const SayRun r = Say({"--raw", "--clips", "--file", missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("'" + testing::TempDir() + "say_'$'\\033''[31mred'$'\\n''line'"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(Say, AFailedWriteToStandardOutputExitsWithOne) {
    File full(std::fopen("/dev/full", "w"));
    ASSERT_NE(full, nullptr);
    File in(std::tmpfile()), err(std::tmpfile());
    for (std::vector<std::string> args : {std::vector<std::string>{"--reading", "かな"},
                                          std::vector<std::string>{"--raw", "--clips", "かな"}}) {
        args.insert(args.begin(), "sorone-say");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::clearerr(full.get());
        const int status =
            RunSay(static_cast<int>(args.size()), argv.data(), in.get(), full.get(), err.get());
        EXPECT_EQ(status, 1) << args[1];
    }
    const std::string messages = Contents(err.get());
    EXPECT_NE(messages.find("sorone-say: cannot write to standard output: "), std::string::npos)
        << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2) << messages;
}

TEST(Say, ReadingPrintsTheTextThatWouldBeRead) {
    const std::string path = WriteTemp("say_reading.txt", "\x82\xA2\r\n");  // い CR LF
    const SayRun r = Say({"--raw", "--reading", "かな", "--file", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "かない\n\n");  // the file's line feed, then the line's end
}

}  // namespace

namespace {

TEST(WavFileWriter, RefusesAClipThatWouldPassWhatTheHeaderCanSayAndRemovesTheFile) {
    const std::string path = testing::TempDir() + "say_too_large.wav";
    const WaveView q = BuiltInClip("IDR_WAVE49");  // 16-bit, 22050 Hz: written as it is
    WavFileWriter wav(2 * q.size);                 // room for two of these clips, not three
    ASSERT_TRUE(wav.Open(path));
    EXPECT_TRUE(wav.Play(q.format, q.data, q.size));
    EXPECT_TRUE(wav.Play(q.format, q.data, q.size));
    EXPECT_FALSE(wav.Play(q.format, q.data, q.size));
    EXPECT_FALSE(wav.Play(q.format, q.data, q.size));
    EXPECT_EQ(wav.Finish(), WavFileWriter::Status::TooLarge);
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST(WavFileWriter, AtTheLimitTheFileIsWhole) {
    const std::string path = testing::TempDir() + "say_at_limit.wav";
    const WaveView q = BuiltInClip("IDR_WAVE49");
    WavFileWriter wav(2 * q.size);
    ASSERT_TRUE(wav.Open(path));
    EXPECT_TRUE(wav.Play(q.format, q.data, q.size));
    EXPECT_TRUE(wav.Play(q.format, q.data, q.size));
    EXPECT_EQ(wav.Finish(), WavFileWriter::Status::Ok);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    const std::optional<WaveView> read = ParseWaveImage(bytes.data(), bytes.size());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size, 2 * q.size);
    EXPECT_TRUE(std::equal(q.data, q.data + q.size, read->data + q.size));
}

// What was at the path stays as it was until the new file is complete; the new file then takes
// its place (its mode kept; a link kept and its target replaced), and nothing else is left in
// the folder.
class WavReplace : public testing::Test {
protected:
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempFolder m_temp{"sorone-wav"};
    const std::string& m_dir = m_temp.Path();
};

TEST_F(WavReplace, AFailedWriteLeavesTheFileThereAsItWas) {
    const std::string path = m_dir + "/kept.wav";
    std::ofstream(path) << "an older recording";
    const WaveView q = BuiltInClip("IDR_WAVE49");
    WavFileWriter wav(q.size);  // room for one clip
    ASSERT_TRUE(wav.Open(path));
    EXPECT_TRUE(wav.Play(q.format, q.data, q.size));
    EXPECT_FALSE(wav.Play(q.format, q.data, q.size));
    EXPECT_EQ(wav.Finish(), WavFileWriter::Status::TooLarge);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "an older recording");
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept.wav"});
}

TEST_F(WavReplace, TheCompleteFileTakesThePlaceOfTheOldOne) {
    const WaveView q = BuiltInClip("IDR_WAVE49");
    const std::string target = m_dir + "/target.wav";
    const struct {
        const char* name;
        std::string path;     // given to the writer
        std::string written;  // where the recording is read from
    } cases[] = {
        {"new", m_dir + "/new.wav", m_dir + "/new.wav"},
        {"over a file", target, target},
        {"through a link", m_dir + "/link.wav", target},
    };
    const std::vector<std::string> entries = {"link.wav", "new.wav", "target.wav"};
    std::ofstream(target) << "an older recording";
    ASSERT_EQ(0, ::chmod(target.c_str(), 0640));
    ASSERT_EQ(0, ::symlink(target.c_str(), (m_dir + "/link.wav").c_str()));
    for (const auto& c : cases) {
        const bool existed = std::filesystem::exists(c.written);
        const std::vector<std::uint8_t> before =
            existed ? ReadBytes(c.written) : std::vector<std::uint8_t>();
        WavFileWriter wav;
        ASSERT_TRUE(wav.Open(c.path)) << c.name;
        EXPECT_TRUE(wav.Play(q.format, q.data, q.size));
        // Until it is complete, what is at the path is what was there.
        EXPECT_EQ(existed, std::filesystem::exists(c.written)) << c.name;
        if (existed) {
            EXPECT_EQ(before, ReadBytes(c.written)) << c.name;
        }
        EXPECT_EQ(wav.Finish(), WavFileWriter::Status::Ok) << c.name;
        const std::vector<std::uint8_t> bytes = ReadBytes(c.written);
        const std::optional<WaveView> read = ParseWaveImage(bytes.data(), bytes.size());
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(read->size, q.size) << c.name;
        EXPECT_EQ(Entries(), entries) << c.name;
    }
    struct stat st {};
    ASSERT_EQ(0, ::lstat(target.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);
    ASSERT_EQ(0, ::lstat((m_dir + "/link.wav").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

}  // namespace

namespace {

// A sound output that plays nothing and tells when a clip first comes.
class FirstClipOutput final : public WaveOutput {
public:
    bool Play(const WaveFormat&, const std::uint8_t*, std::size_t) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_clips;
        m_came.notify_all();
        return true;
    }
    void Stop() override {}
    // Whether a clip came before the wait ran out.
    bool WaitForOne() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_came.wait_for(lock, std::chrono::seconds(20), [this] { return m_clips > 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_came;
    int m_clips = 0;
};

// sorone-say on a thread of its own, its standard input a pipe that the test feeds and its
// standard output out.
class FedSay {
public:
    FedSay(std::vector<std::string> args, std::FILE* out) : m_args(std::move(args)), m_out(out) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        m_in.reset(::fdopen(fds[0], "rb"));
        m_feed = ::fdopen(fds[1], "wb");
        if (!m_in || !m_feed || !m_err || !m_out) return;
        m_args.insert(m_args.begin(), "sorone-say");
        for (std::string& a : m_args) m_argv.push_back(a.data());
        m_argv.push_back(nullptr);
        m_say = std::thread([this] {
            m_status = RunSay(static_cast<int>(m_args.size()), m_argv.data(), m_in.get(), m_out,
                              m_err.get());
        });
    }
    ~FedSay() { Finish(); }
    FedSay(const FedSay&) = delete;
    FedSay& operator=(const FedSay&) = delete;

    bool Running() const { return m_say.joinable(); }
    void Feed(const char* text) {
        std::fputs(text, m_feed);
        std::fflush(m_feed);
    }
    // Ends standard input and waits for sorone-say to end: its exit status.
    int Finish() {
        if (m_feed) std::fclose(m_feed);
        m_feed = nullptr;
        if (m_say.joinable()) m_say.join();
        return m_status;
    }
    std::string Errors() { return Contents(m_err.get()); }

private:
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    std::FILE* m_out;
    File m_in, m_err{std::tmpfile()};
    std::FILE* m_feed = nullptr;
    int m_status = -1;
    std::thread m_say;
};

TEST(Say, PlaybackStartsOnTheFirstLineBeforeTheRestOfTheTextComes) {
    File out(std::tmpfile());
    FirstClipOutput output;
    WaveOutput* const before = SetWaveOutput(&output);
    FedSay say({}, out.get());
    ASSERT_TRUE(say.Running());
    // Two lines, and the text still open: the first is read once the second shows that it is
    // not the last (the last one's line end is no part of the text).
    say.Feed("あいうえお\nかきくけこ\n");
    const bool played = output.WaitForOne();
    say.Feed("さ");
    const int status = say.Finish();
    SetWaveOutput(before);
    EXPECT_TRUE(played);
    EXPECT_EQ(status, 0) << say.Errors();
}

// A line too short to fill the reader's look-ahead is heard once its line end comes.
TEST(Say, PlaybackOfAShortLineStartsBeforeTheNextLineComes) {
    for (const char* mode : {"--raw", "--natural"}) {
        File out(std::tmpfile());
        FirstClipOutput output;
        WaveOutput* const before = SetWaveOutput(&output);
        FedSay say({mode}, out.get());
        ASSERT_TRUE(say.Running());
        say.Feed("あ\n");
        const bool played = output.WaitForOne();
        const int status = say.Finish();
        SetWaveOutput(before);
        EXPECT_TRUE(played) << mode;
        EXPECT_EQ(status, 0) << say.Errors();
    }
}

// What came on the pipe so far, waiting at most 20 s in all for want to be all of it.
std::string ReadUntil(int fd, const std::string& want) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got != want && got.size() < want.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// A learner typing at the terminal sees each line's reading once its Enter is pressed, before
// the next line is typed; its line end follows with the next line.
TEST(Say, TheReadingOfALineIsPrintedBeforeTheNextLineComes) {
    int outFds[2];
    ASSERT_EQ(::pipe(outFds), 0);
    File out(::fdopen(outFds[1], "wb"));
    ASSERT_TRUE(out);
    FedSay say({"--reading"}, out.get());
    ASSERT_TRUE(say.Running());
    say.Feed("今日\r\n");
    const std::string first = ReadUntil(outFds[0], "きょう");
    say.Feed("日本\n");
    const std::string second = ReadUntil(outFds[0], "\r\nにほん");
    const int status = say.Finish();
    out.reset();
    EXPECT_EQ(first, "きょう");
    EXPECT_EQ(second, "\r\nにほん");
    EXPECT_EQ(ReadUntil(outFds[0], "\n"), "\n");  // the last line's end left out, one \n after
    ::close(outFds[0]);
    EXPECT_EQ(status, 0) << say.Errors();
}

}  // namespace
