// Text-mode reading and the appending of dropped files, on real files in a temporary folder.

#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Hiragana in both encodings.
const std::string kA932 = "\x82\xa0", kI932 = "\x82\xa2";
// The lengths matter below: each character takes two bytes in CP932 and three in UTF-8, so a
// limit, chunk or read can be made to end inside one.
const std::string kA8 = "\xe3\x81\x82", kI8 = "\xe3\x81\x84";
// The UTF-8 byte order mark, which the cases expect to be left out of the text, before plain ASCII
// too.
const std::string kBom = "\xef\xbb\xbf";

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Gives each test a new folder of its own, so file names can be reused between tests.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sorone_text_XXXXXX";
        // mkdtemp writes the chosen name over the X's, so tmpl has to be a writable array and is
        // copied to m_dir afterwards.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // The temporary stream is closed at the end of its statement, so the bytes are on file before
    // the path is returned. A second call with the same name replaces the content, which the loops
    // below rely on.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string m_dir;
};

// What the queue holds after the file is appended to a queue that already holds "Q".
struct Case {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    // A std::string because content may hold NULs; a literal with a NUL inside needs the s suffix
    // or it is cut there.
    std::string content;
    // Only the text added, without the "Q" that the queue starts with.
    std::string expected;
};

// GoogleTest finds this by the argument's type and prints the name in place of a dump of the
// object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Built once on the first call and shared by the append and stream tests, so a case added here is
// checked both ways. Repeat(kA932, 600) is 1200 bytes of two-byte characters, so byte 1023 is the
// first half of the 512th; in "a" + Repeat(kA8, 400) the same boundary leaves two bytes of the
// 341st character. InvalidUtf8FarIntoFile has its one bad byte after 3 MiB and still expects the
// bytes unconverted, so the encoding cannot be settled from the start of a file.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"CrLfLines", "a\r\nb\r\n", "a\nb\n"},
        {"LoneCrStays", "a\rb\r", "a\rb\r"},
        {"CrBeforeCrLf", "a\r\r\nb", "a\r\nb"},
        {"Empty", "", ""},
        {"NulSkippedRestOfChunkKept", "ab\0cd\nef"s, "abcd\nef"},
        {"OnlyNuls", std::string(5000, '\0'), ""},
        {"CtrlZEndsText",
         "ab\x1a"
         "cd\n",
         "ab"},
        {"CtrlZFirst",
         "\x1a"
         "abc",
         ""},
        {"ShiftJisAsItStands", kA932 + kI932 + "\r\n", kA932 + kI932 + "\n"},
        {"ShiftJisSplitAt1023", Repeat(kA932, 600), Repeat(kA932, 600)},
        {"Utf8", kA8 + kI8 + "\r\n", kA932 + kI932 + "\n"},
        {"Utf8WithBom", kBom + kA8 + kI8 + "\r\n", kA932 + kI932 + "\n"},
        {"BomBeforeAscii", kBom + "abc", "abc"},
        {"Ascii", "abc\n", "abc\n"},
        {"Utf8LackingInCp932",
         "\xc3\xa9"
         "a\xf0\x9f\x98\x80",
         "?a?"},
        {"Utf8SplitAt1023", "a" + Repeat(kA8, 400), "a" + Repeat(kA932, 400)},
        {"Utf8WithNul", kA8 + "\0"s + kI8, kA932 + kI932},
        {"InvalidUtf8KeptAsBytes", kA8 + "\xff", kA8 + "\xff"},
        {"Utf8DecidedOnTextBeforeCtrlZ", kA8 + "\x1a\xff", kA932},
        {"InvalidUtf8FarIntoFile", Repeat(kA8, 1 << 20) + "\xc0", Repeat(kA8, 1 << 20) + "\xc0"},
        {"BinaryBytes", "\x7f\x80\x81\xff\xfe\0\x01\r\r\n\xc0\xaf"s,
         "\x7f\x80\x81\xff\xfe\x01\r\n\xc0\xaf"},
        {"LongShiftJisLine", Repeat(kA932, 1 << 19), Repeat(kA932, 1 << 19)},
        {"LongUtf8Line", Repeat(kA8, 1 << 19), Repeat(kA932, 1 << 19)},
        {"LongUtf8LineOffsetOne", "a" + Repeat(kA8, 1 << 19), "a" + Repeat(kA932, 1 << 19)},
        {"LongUtf8LineOffsetTwo", "ab" + Repeat(kA8, 1 << 19), "ab" + Repeat(kA932, 1 << 19)},
        {"CrLfAtEveryOffset", Repeat("x\r\n", 100000), Repeat("x\n", 100000)},
        {"Utf8CombiningMarkComposed", "か\u3099\r\nは\u309a", "\x82\xaa\n\x82\xcf"},
        {"Utf8CombiningMarkAfterAscii", "e\u0301", "?"},
        {"Utf8CombiningMarkAcrossReads", Repeat("a", 65535) + "か\u3099",
         Repeat("a", 65535) + "\x82\xaa"},
        {"Utf8VariationSelectorDropped", "葛\U000e0100", "\x8a\x8b"},
        {"NotUtf8PastTheFirstRead", Repeat(kA8, 30000) + "\x82\xa0",
         Repeat(kA8, 30000) + "\x82\xa0"},
    };
    return cases;
}

// TempDir is already a testing::Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AppendTextFileCase : public TempDir, public ::testing::WithParamInterface<Case> {};

TEST_P(AppendTextFileCase, AppendsTheText) {
    const Case& c = GetParam();
    // The "Q" shows that text is added after what the queue holds and does not replace it.
    std::string queue = "Q";
    const TextAppendResult r = AppendTextFile(queue, Write("f.txt", c.content).c_str());
    EXPECT_TRUE(r.ok) << r.reason;
    // Compared inside EXPECT_TRUE so that a mismatch reports sizes and does not print megabytes of
    // text.
    EXPECT_TRUE(queue == "Q" + c.expected)
        << "got " << queue.size() << " bytes, expected " << c.expected.size() + 1;
}

// Runs each TEST_P of the suite on each case, including the streaming one defined further down.
INSTANTIATE_TEST_SUITE_P(Files, AppendTextFileCase, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

using AppendTextFileTest = TempDir;

TEST_F(AppendTextFileTest, TwoFilesInOrderWithoutSeparator) {
    std::string queue;
    EXPECT_TRUE(AppendTextFile(queue, Write("1.txt", "one\r\n").c_str()).ok);
    EXPECT_TRUE(AppendTextFile(queue, Write("2.txt", kA932).c_str()).ok);
    EXPECT_EQ(queue, "one\n" + kA932);
}

// The first options.limit bytes of the file, and a result that says the rest was not read.
struct LimitCase {
    const char* name;
    std::string content;
    // Counts bytes of the file, not of the converted text. In utf8_character_cut, 6 of the 7 bytes
    // are "a", one whole character and two bytes of the next; the cut character is dropped and
    // does not make the text count as invalid UTF-8.
    std::size_t limit;
    std::string expected;
    // Set when text remains past the limit. A file that ends exactly there, or has Ctrl-Z as its
    // next byte, is complete.
    bool tooLarge;
};

TEST_F(AppendTextFileTest, NoMoreThanTheLimitIsRead) {
    const LimitCase cases[] = {
        {"longer", "abcdefghij", 4, "abcd", true},
        {"exactly", "abcd", 4, "abcd", false},
        {"ctrl_z_at_the_limit",
         "abcd\x1a"
         "efg",
         4, "abcd", false},
        {"utf8_character_cut", "a" + kA8 + kI8, 6, "a" + kA932, true},
        {"shift_jis", kA932 + kI932 + kA932, 4, kA932 + kI932, true},
        {"crlf_cut", "ab\r\ncd", 3, "ab\r", true},
    };
    for (const LimitCase& c : cases) {
        std::string queue = "Q";
        TextReadOptions options;
        options.limit = c.limit;
        const TextAppendResult r =
            AppendTextFile(queue, Write("limit.txt", c.content).c_str(), options);
        EXPECT_EQ(queue, "Q" + c.expected) << c.name;
        EXPECT_EQ(r.tooLarge, c.tooLarge) << c.name;
        // Reaching the limit makes ok false although the text read so far stays in the queue, so a
        // caller has to look at tooLarge to tell this from other failures.
        EXPECT_EQ(r.ok, !c.tooLarge) << c.name;
        if (c.tooLarge) {
            EXPECT_NE(r.reason, nullptr) << c.name;
        }
    }
}

TEST_F(AppendTextFileTest, AFileWithoutAnEndEndsAtTheLimit) {
    // A regular file of the kernel's that holds hundreds of GiB, almost all of them NUL bytes.
    std::string queue = "Q";
    TextReadOptions options;
    options.limit = 4 << 20;
    // SIGALRM ends the process if the read does not stop at the limit; alarm(0) cancels it before
    // the checks.
    alarm(60);
    const TextAppendResult r = AppendTextFile(queue, "/proc/self/pagemap", options);
    alarm(0);
    if (!r.ok && !r.tooLarge)
        GTEST_SKIP() << "/proc/self/pagemap cannot be read here: " << r.reason;
    EXPECT_TRUE(r.tooLarge);
    // The 1 is the "Q". Dropped NULs count towards the limit, so the text may be far shorter than
    // it.
    EXPECT_LE(queue.size(), 1 + options.limit);
    EXPECT_EQ(queue.substr(0, 1), "Q");
}

TEST_F(AppendTextFileTest, ByTinyReadsTheTextIsTheSame) {
    // Every case, read a few bytes at a time, so that each falls across reads in every way.
    for (const Case& c : Cases()) {
        // Reading megabytes a byte at a time would be slow. OnlyNuls, at exactly 5000 bytes, still
        // takes part.
        if (c.content.size() > 5000) continue;
        // In reads of 1 a CR and its LF come separately; in reads of 2 both characters of kA8 +
        // kI8 are split, as bytes 0-2 and 3-5 straddle the reads.
        for (const std::size_t block : {1, 2, 3, 5}) {
            std::string queue = "Q";
            TextReadOptions options;
            options.block = block;
            const TextAppendResult r =
                AppendTextFile(queue, Write("tiny.txt", c.content).c_str(), options);
            EXPECT_TRUE(r.ok) << c.name;
            EXPECT_TRUE(queue == "Q" + c.expected) << c.name << " in reads of " << block;
        }
    }
}

// StreamTextFile of a file: the pieces it handed on joined, and how many there were.
struct Streamed {
    TextAppendResult result;
    std::string text;
    std::size_t pieces = 0;
};
// Collects the text as the pieces arrive, so what was handed on before a failure or the limit can
// be checked as well as the result.
Streamed Stream(const std::string& path, const TextReadOptions& options = {}) {
    Streamed s{};
    s.result = StreamTextFile(
        path.c_str(),
        [&s](std::string_view piece) {
            s.text += piece;
            ++s.pieces;
        },
        options);
    return s;
}

TEST_P(AppendTextFileCase, StreamedTheTextIsTheSame) {
    const Case& c = GetParam();
    const Streamed s = Stream(Write("f.txt", c.content));
    EXPECT_TRUE(s.result.ok) << s.result.reason;
    // Streaming starts from nothing, so unlike the append test there is no "Q" to allow for.
    EXPECT_TRUE(s.text == c.expected)
        << "got " << s.text.size() << " bytes, expected " << c.expected.size();
}

TEST_F(AppendTextFileTest, StreamedByTinyReadsTheTextIsTheSame) {
    for (const Case& c : Cases()) {
        if (c.content.size() > 5000) continue;
        for (const std::size_t block : {1, 2, 3, 5}) {
            TextReadOptions options;
            options.block = block;
            const Streamed s = Stream(Write("tiny.txt", c.content), options);
            EXPECT_TRUE(s.result.ok) << c.name;
            EXPECT_TRUE(s.text == c.expected) << c.name << " in reads of " << block;
        }
    }
}

TEST_F(AppendTextFileTest, StreamedTheTextComesReadByRead) {
    // Shift_JIS, ASCII and UTF-8 text of 1 MiB each, in reads of 64 KiB: no piece is much more
    // than a read, however long the file.
    for (const std::string& unit : {kA932 + "\r\n", "ab\r\n"s, kA8 + kI8 + "\n"}) {
        // The UTF-8 unit is 7 bytes and 65536 = 7 * 9362 + 2, so the first read ends two bytes
        // into a character.
        const std::string content = Repeat(unit, (1 << 20) / unit.size());
        std::size_t largest = 0;
        std::string text;
        const TextAppendResult r =
            StreamTextFile(Write("long.txt", content).c_str(), [&](std::string_view piece) {
                largest = std::max(largest, piece.size());
                text += piece;
            });
        EXPECT_TRUE(r.ok) << r.reason;
        std::string whole;
        AppendTextFile(whole, (m_dir + "/long.txt").c_str());
        EXPECT_TRUE(text == whole) << unit;
        // A character cut by the end of a read can be handed on only once its rest has come, so a
        // piece may be slightly longer than a read.
        EXPECT_LE(largest, std::size_t{64 * 1024 + 8}) << unit;
    }
}

TEST_F(AppendTextFileTest, StreamedTheLimitAndFailuresAreAsAppended) {
    TextReadOptions options;
    // Ten bytes are three whole characters and the first byte of a fourth, so both ways of reading
    // must treat the cut character alike.
    options.limit = 10;
    const Streamed cut = Stream(Write("cut.txt", Repeat(kA8, 10)), options);
    std::string queue;
    const TextAppendResult appended = AppendTextFile(queue, (m_dir + "/cut.txt").c_str(), options);
    EXPECT_TRUE(cut.result.tooLarge);
    EXPECT_EQ(cut.result.tooLarge, appended.tooLarge);
    EXPECT_EQ(cut.text, queue);
    const Streamed missing = Stream(m_dir + "/missing.txt");
    EXPECT_FALSE(missing.result.ok);
    // The system's own message for ENOENT, compared word for word.
    EXPECT_STREQ(missing.result.reason, "No such file or directory");
    // The sink is not called at all, not even with an empty piece.
    EXPECT_EQ(missing.pieces, 0u);
    const Streamed folder = Stream(m_dir);
    EXPECT_FALSE(folder.result.ok);
    EXPECT_EQ(folder.pieces, 0u);
}

// An exception from the sink reaches the caller unchanged, whereas AppendTextFile reports its own
// lack of memory as a result with ok false.
TEST_F(AppendTextFileTest, WhatTheSinkThrowsGoesOn) {
    EXPECT_THROW(StreamTextFile(Write("f.txt", "abc\n").c_str(),
                                [](std::string_view) { throw std::bad_alloc(); }),
                 std::bad_alloc);
}

TEST_F(AppendTextFileTest, RandomBinaryFile) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(42);
    std::string bytes(1 << 16, '\0');
    for (char& b : bytes) {
        // Ctrl-Z is drawn again because it would end the text there. The rest is not valid UTF-8
        // as a whole, so no conversion is expected.
        do b = static_cast<char>(rng());
        while (b == '\x1a');
    }
    // Text mode drops the CR of each CR LF; the NULs are left out.
    std::string expected;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') continue;
        // Looks at the raw next byte, before NULs are dropped: CR NUL LF gives CR LF, with the CR
        // kept. A CR as the last byte stays too.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        expected += bytes[i];
    }
    std::string queue;
    EXPECT_TRUE(AppendTextFile(queue, Write("bin", bytes).c_str()).ok);
    EXPECT_TRUE(queue == expected);
}

TEST_F(AppendTextFileTest, PathWithSpacesQuotesNewlineAndNonUtf8Bytes) {
    std::string queue;
    // The name has a newline and bytes that are not UTF-8, so the file is found only if the path
    // is passed on byte for byte.
    const std::string path = Write("a b 'c' \"d\"\n\x82\xa0\xff.txt", "text");
    EXPECT_TRUE(AppendTextFile(queue, path.c_str()).ok);
    EXPECT_EQ(queue, "text");
}

TEST_F(AppendTextFileTest, SymlinkToRegularFileIsRead) {
    const std::string target = Write("t.txt", "abc");
    const std::string link = m_dir + "/link";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    std::string queue;
    EXPECT_TRUE(AppendTextFile(queue, link.c_str()).ok);
    EXPECT_EQ(queue, "abc");
}

// A path that gives nothing leaves the queue as it was, says why, and returns at once.
void ExpectNothingAppended(LPCSTR path) {
    std::string queue = "Q";
    alarm(10);  // a blocking open would otherwise hang the test run
    const TextAppendResult r = AppendTextFile(queue, path);
    // Cancels the alarm, which would otherwise end the process during a later test.
    alarm(0);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_NE(r.reason, nullptr);
    EXPECT_EQ(queue, "Q") << path;
}

TEST_F(AppendTextFileTest, FolderGivesNothing) { ExpectNothingAppended(m_dir.c_str()); }

// Opening a FIFO to read normally waits for a writer, and there is none here. The link shows that
// the kind of file is judged by what the link leads to.
TEST_F(AppendTextFileTest, FifoGivesNothingAndDoesNotBlock) {
    const std::string fifo = m_dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ExpectNothingAppended(fifo.c_str());
    const std::string link = m_dir + "/to_fifo";
    ASSERT_EQ(symlink(fifo.c_str(), link.c_str()), 0);
    ExpectNothingAppended(link.c_str());
}

TEST_F(AppendTextFileTest, DevicesAndSocketsGiveNothing) {
    ExpectNothingAppended("/dev/zero");
    // Reading this would look like an empty file, which is a success; a device must be refused
    // with a reason instead.
    ExpectNothingAppended("/dev/null");
    const std::string sock = m_dir + "/sock";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // addr is zeroed and the last byte is left alone, so the path stays terminated. It is 28
    // characters long and fits.
    std::strncpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path - 1);
    // bind creates the socket file; closing the descriptor leaves it there for TearDown to remove.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ExpectNothingAppended(sock.c_str());
    close(fd);
}

TEST_F(AppendTextFileTest, RemovedOrMissingFileGivesNothing) {
    const std::string path = Write("gone.txt", "abc");
    ASSERT_EQ(unlink(path.c_str()), 0);
    ExpectNothingAppended(path.c_str());
    ExpectNothingAppended(nullptr);
}

// A failed read must not pass for the end of the file, which would give ok with nothing appended,
// as for an empty file.
TEST_F(AppendTextFileTest, ReadErrorIsReported) {
    // A regular file of the kernel's whose reads fail (address 0 is never mapped).
    ExpectNothingAppended("/proc/self/mem");
}

TEST_F(AppendTextFileTest, FileWithoutReadAccessGivesNothing) {
    const std::string readable = Write("readable.txt", "abc");
    const std::string locked = Write("locked.txt", "abc");
    // mkdtemp makes the folder with mode 0700, so the other user could not enter it without this.
    ASSERT_EQ(chmod(m_dir.c_str(), 0755), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // Permissions do not stop root: check as an ordinary user in a child process.
    const pid_t pid = fork();
    // The change of user cannot be undone, so it is made in a child. The child reports by exit
    // status, since its GoogleTest failures would not reach the parent.
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first: once the user is no longer root, setgid is refused. A run that is
        // not root needs no change.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        std::string queue;
        // Shows that this user can reach the folder, so a failure on the locked file comes from
        // that file's own mode.
        if (!AppendTextFile(queue, readable.c_str()).ok || queue != "abc") _exit(3);
        const TextAppendResult r = AppendTextFile(queue, locked.c_str());
        // _exit skips the destructors and buffer flushing that belong to the parent. The queue
        // must still be just the first file's "abc".
        _exit(!r.ok && r.reason && queue == "abc" ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become an ordinary user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the readable file failed, 4: the locked one was read";
}

using TextGetsTest = TempDir;

// The chunks TextGets gives for a file, each as its bytes.
std::vector<std::string> Chunks(const std::string& path) {
    std::vector<std::string> chunks;
    TextFile* f = TextOpen(path.c_str());
    // Gives the same empty list as an empty file.
    if (!f) return chunks;
    char buf[TEXT_CHUNK_BUFFER];
    // The count, not strlen, gives the chunk's length, because a chunk may contain NULs; 0 ends
    // the loop.
    while (const std::size_t n = TextGets(buf, sizeof buf, f)) {
        EXPECT_EQ(buf[n], '\0');
        chunks.emplace_back(buf, n);
    }
    // A return of 0 does not say whether the file ended or a read failed; this does, and it has to
    // be asked before TextClose.
    EXPECT_FALSE(TextError(f));
    TextClose(f);
    return chunks;
}

TEST_F(TextGetsTest, ChunkEndsAfterLfAfter1023BytesOrAtEnd) {
    const std::string a1023(1023, 'a');
    // The first chunk is full at 1023 bytes without an LF, so the line goes on in the second; "bc"
    // ends with the file.
    EXPECT_EQ(Chunks(Write("f", a1023 + "aa\n" + "bc")),
              (std::vector<std::string>{a1023, "aa\n", "bc"}));
    // A CR LF that ends a full chunk is its last byte, or the next chunk when no room is left.
    EXPECT_EQ(Chunks(Write("g", std::string(1022, 'a') + "\r\nx")),
              (std::vector<std::string>{std::string(1022, 'a') + "\n", "x"}));
    EXPECT_EQ(Chunks(Write("h", a1023 + "\r\n")), (std::vector<std::string>{a1023, "\n"}));
    // A NUL is stored and counted like any byte.
    EXPECT_EQ(Chunks(Write("n", "a\0b\n"s)), (std::vector<std::string>{"a\0b\n"s}));
}

TEST_F(TextGetsTest, OpensOnlyRegularFiles) {
    // Cleared so that a value left by an earlier call cannot satisfy the check below.
    errno = 0;
    EXPECT_EQ(TextOpen(m_dir.c_str()), nullptr);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(TextOpen("/dev/null"), nullptr);
    // Opening /dev/null to read succeeds by itself, so this error has to come from TextOpen's own
    // check of the file's kind.
    EXPECT_EQ(errno, ENODEV);
    EXPECT_EQ(TextOpen((m_dir + "/none").c_str()), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace

namespace {

// The size of a regular file, a link to one followed and a name that is not UTF-8 among them;
// nothing for anything else.
TEST_F(AppendTextFileTest, RegularFileSizeOnlyOfRegularFiles) {
    const std::string file = Write("f.txt", "12345");
    const std::string odd = Write("\x82\xa0\xff.txt", "123");
    const std::string link = m_dir + "/link";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    const std::string fifo = m_dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        // An empty file has size 0 while something that is not a regular file has no value, so the
        // two must not be confused.
        std::optional<std::uint64_t> size;
    } cases[] = {
        {file, 5},
        {odd, 3},
        {link, 5},
        {Write("empty", ""), 0},
        {m_dir, std::nullopt},
        {fifo, std::nullopt},
        {"/dev/null", std::nullopt},
        {m_dir + "/missing", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, RegularFileSize(c.path.c_str())) << c.path;
    EXPECT_EQ(std::nullopt, RegularFileSize(nullptr));
}

}  // namespace
