// sorone-say when memory is short: every allocation of this program passes through the
// operator new below, which, while a test sets a budget, refuses a large block that would take
// the large blocks held at once past it.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/reverse_conversion.h"
#include "tests/cli/say_test_support.h"

namespace {
constexpr std::size_t kLarge = 16 * 1024;
std::size_t g_budget = 0;  // 0: no limit
std::size_t g_held = 0;    // bytes of large blocks held now
}  // namespace

void* operator new(std::size_t size) {
    if (size >= kLarge && g_budget != 0 && g_held + size > g_budget) throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (size >= kLarge) g_held += malloc_usable_size(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (p && malloc_usable_size(p) >= kLarge) g_held -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Runs sorone-say with memory for budget bytes of large blocks beyond those held already.
SayRun SayWithBudget(std::size_t budget, std::vector<std::string> args,
                     const std::string& input = "") {
    return Say(
        std::move(args), input, [budget] { g_budget = g_held + budget; }, [] { g_budget = 0; });
}

TEST(SayMemory, ClipsOfAFileDoNotTakeASecondCopyOfIt) {
    const std::size_t size = 200 * 1024;
    const std::string path = WriteTemp("say_memory_clips.txt", std::string(size, 'a'));
    // Room for the queue, and more, but not for the queue twice.
    const SayRun r = SayWithBudget(size * 3 / 2, {"--raw", "--clips", "--file", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.size(), 3 * size);  // "48" and a space or the line end for each byte
    std::remove(path.c_str());
}

TEST(SayMemory, AWavFileIsWrittenAsTheClipsCome) {
    const std::string path = testing::TempDir() + "say_memory.wav";
    // 200 kana make some 1.5 MB of samples, past the budget.
    std::string text;
    for (int i = 0; i < 200; ++i) text += "あ";
    const SayRun r = SayWithBudget(1024 * 1024, {"--raw", "--wav", path, text});
    EXPECT_EQ(r.status, 0) << r.err;
    File f(std::fopen(path.c_str(), "rb"));
    ASSERT_NE(f, nullptr);
    std::fseek(f.get(), 0, SEEK_END);
    EXPECT_GT(std::ftell(f.get()), 1'000'000L);
    std::remove(path.c_str());
}

TEST(SayMemory, TheReadingOfStandardInputTakesMemoryForALineNotForTheText) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "今日は日本の本を読んだ\n";  // some 660 KB, past the budget
    // The dictionary is loaded first, by a reading of its own: what it holds is no part of this.
    std::string loaded;
    ASSERT_TRUE(GetFirstReverseConversion(nullptr, "\x93\xfa", loaded));  // 日
    const SayRun r = SayWithBudget(256 * 1024, {"--reading"}, text);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 20000);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "きょうはにほんのほんをよんだ");
}

TEST(SayMemory, RunningOutIsOneLineAndExitStatusOne) {
    // One line is held whole: one of 40 K half-width katakana, three bytes each in UTF-8, is more
    // than the budget.
    std::string line;
    for (int i = 0; i < 40 * 1024; ++i) line += "\xef\xbd\xb1";  // ｱ
    const SayRun r = SayWithBudget(100 * 1024, {"--raw", "--reading"}, line);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "sorone-say: out of memory\n");
}

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// What --clips prints for line and then a line feed, before the next line's clips: the clips
// of the two, each with a space after it; and, in last, what it prints for line alone.
std::string ClipsOfALine(std::vector<std::string> args, const std::string& line,
                         std::string* last = nullptr) {
    args.push_back("--clips");
    const std::string one = Say(args, line).out;
    const std::string two = Say(args, line + "\n" + line).out;
    EXPECT_TRUE(two.ends_with(one)) << two;
    if (last) *last = one;
    return two.substr(0, two.size() - one.size());
}

TEST(SayMemory, TheClipsOfStandardInputTakeMemoryForALineNotForTheText) {
    const std::string line = "今日は日本の本を読んだ";
    const int n = 20000;  // some 660 KB, past the budget
    std::string loaded;
    ASSERT_TRUE(GetFirstReverseConversion(nullptr, "\x93\xfa", loaded));  // 日
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--natural"}, {"--raw"}}) {
        std::string last;
        const std::string expected = Repeated(ClipsOfALine(options, line, &last), n - 1) + last;
        std::vector<std::string> args = options;
        args.push_back("--clips");
        const SayRun r = SayWithBudget(256 * 1024, args, Repeated(line + "\n", n));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out == expected) << testing::PrintToString(options) << ": " << r.out.size()
                                       << " bytes, not " << expected.size();
    }
}

TEST(SayMemory, TheTextOfAFileIsReadAsItComes) {
    // Shift_JIS, and UTF-8 (read twice: once to find that it is UTF-8 to its end), each some
    // 2 MB against a budget of 1 MB.
    const int n = 100000;
    const struct {
        const char* name;
        std::string line;
    } files[] = {
        {"say_memory_sjis.txt", "\x82\xa9\x82\xc8\x83\x4a\x83\x69 kana\r\n"},  // かなカナ
        {"say_memory_utf8.txt", "かなカナ kana\r\n"},
    };
    for (const auto& file : files) {
        const std::string path = WriteTemp(file.name, Repeated(file.line, n));
        const SayRun reading = SayWithBudget(1024 * 1024, {"--reading", "--file", path});
        EXPECT_EQ(reading.status, 0) << reading.err;
        EXPECT_TRUE(reading.out == Repeated("かなカナ kana\n", n) + "\n")
            << file.name << ": " << reading.out.substr(0, 100);
        const SayRun clips = SayWithBudget(1024 * 1024, {"--clips", "--file", path});
        EXPECT_EQ(clips.status, 0) << clips.err;
        // The file's last line feed is part of its text.
        std::string expected = Repeated(ClipsOfALine({}, "かなカナ kana"), n);
        expected.back() = '\n';
        EXPECT_TRUE(clips.out == expected) << file.name << ": " << clips.out.substr(0, 100);
        std::remove(path.c_str());
    }
}

}  // namespace
