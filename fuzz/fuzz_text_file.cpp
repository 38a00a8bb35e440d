// Text-mode reading of a dropped file, with the encoding decision, over arbitrary file contents.
//
// Input: the first byte chooses the size of the reads (1 to 64 bytes, so that line ends,
// Ctrl-Z, UTF-8 sequences and combining marks fall across reads in every way, or the reader's
// own size), the second the limit on what is read (none, or a few bytes short of the file's
// end, so that the limit cuts characters); the rest is the file's contents.
//
// Checked against a plain reading of the whole file in memory: the queue keeps what it held and
// gains exactly the file's text (its first limit bytes) before the first Ctrl-Z, each CR LF pair
// of the file as one LF, no NUL byte, converted from UTF-8 as Utf8ToCp932 converts the whole
// text when that text is valid UTF-8 and not plain ASCII (Qt's decoder judges validity), byte
// for byte otherwise; a UTF-8 character that the limit cuts is left out.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/utf8_judge.h"
#include "platform/encoding.h"
#include "platform/text_file.h"

namespace {

// Whether the end of s is a UTF-8 sequence cut short: how many bytes it has (0 if none).
std::size_t CutSequenceAtEnd(std::string_view s) {
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto c = static_cast<unsigned char>(s[s.size() - back]);
        if ((c & 0xC0) == 0x80) continue;
        const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (need <= back || c < 0xC2 || c > 0xF4) return 0;
        std::string whole(s.substr(s.size() - back));
        whole.append(need - back, '\x80');
        // A lead byte with the second bytes it allows (E0, ED, F0 and F4 narrow them).
        for (const char fill : {'\x80', '\x90', '\xA0'}) {
            for (std::size_t k = back; k < need; ++k) whole[k] = fill;
            if (IsValidUtf8(whole)) return back;
        }
        return 0;
    }
    return 0;
}

// The text of a file as text-mode reading gives it: up to the first Ctrl-Z, each CR LF pair as
// one LF; then without its NUL bytes, as it goes into the queue. cut: the limit ended the text.
std::string ExpectedText(std::string_view file, bool cut) {
    file = file.substr(0, file.find('\x1A'));
    if (cut) {
        const std::size_t partial = CutSequenceAtEnd(file);
        if (partial && IsValidUtf8(file.substr(0, file.size() - partial)))
            file.remove_suffix(partial);
    }
    const bool utf8 = IsValidUtf8(file) && std::any_of(file.begin(), file.end(), [](char c) {
                          return static_cast<unsigned char>(c) >= 0x80;
                      });
    // A byte-order mark counts only as the file's first bytes.
    const bool bom = utf8 && file.starts_with("\xEF\xBB\xBF");
    std::string text;
    for (std::size_t i = bom ? 3 : 0; i < file.size(); ++i) {
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') continue;
        if (file[i] != '\0') text.push_back(file[i]);
    }
    return utf8 ? Utf8ToCp932(text) : text;
}

// One file in memory for the whole run, named through /proc so that it is opened by path.
struct MemoryFile {
    int fd = memfd_create("fuzz_text_file", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    void Write(std::string_view bytes) const {
        FUZZ_CHECK(ftruncate(fd, 0) == 0);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w =
                pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            FUZZ_CHECK(w > 0);
            done += static_cast<std::size_t>(w);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MemoryFile file;
    FUZZ_CHECK(file.fd >= 0);
    if (size < 2) return 0;

    TextReadOptions options;
    if (data[0] < 0xF0) options.block = 1 + data[0] % 64;
    const std::string_view contents(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (data[1] < 0x80)
        options.limit = contents.size() > data[1] % 8 ? contents.size() - data[1] % 8 : 0;
    file.Write(contents);

    const std::string before = "\x82\xA9\x82\xC8";  // かな, a text being read
    std::string queue = before;
    const TextAppendResult result = AppendTextFile(queue, file.path.c_str(), options);
    const std::string_view read = contents.substr(0, options.limit);
    const bool cut = read.size() < contents.size() && read.find('\x1A') == std::string_view::npos &&
                     contents[read.size()] != '\x1A';
    FUZZ_CHECK(result.ok == !cut);
    FUZZ_CHECK(result.tooLarge == cut);
    FUZZ_CHECK(queue.starts_with(before));
    const std::string_view added = std::string_view(queue).substr(before.size());
    FUZZ_CHECK(added.find('\0') == std::string_view::npos);
    FUZZ_CHECK(added == ExpectedText(read, cut));

    // Handed on as it is read, the text is the same, and so is what became of the file.
    std::string streamed;
    const TextAppendResult streamedResult = StreamTextFile(
        file.path.c_str(), [&streamed](std::string_view piece) { streamed += piece; }, options);
    FUZZ_CHECK(streamedResult.ok == result.ok);
    FUZZ_CHECK(streamedResult.tooLarge == result.tooLarge);
    FUZZ_CHECK(streamed == added);
    return 0;
}
