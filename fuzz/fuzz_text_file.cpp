// Text-mode reading of a dropped file, with the encoding decision, over arbitrary file contents.
//
// Input: the first byte chooses how many "a" bytes go before the rest in the file (none, or
// enough to bring the rest up to a boundary of the reader's chunks or blocks, less the second
// byte), so that line ends, Ctrl-Z and UTF-8 sequences land across those boundaries; the rest
// is the file's contents after that padding.
//
// Checked against a plain reading of the whole file in memory: the queue keeps what it held and
// gains exactly the file's text before the first Ctrl-Z, each CR LF pair of the file as one LF,
// no NUL byte, converted from UTF-8 when that text is valid UTF-8 and not plain ASCII (Qt's
// decoder judges validity), byte for byte otherwise.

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

// The text of a file as text-mode reading gives it: up to the first Ctrl-Z, each CR LF pair as
// one LF; then without its NUL bytes, as it goes into the queue.
std::string ExpectedText(std::string_view file) {
    file = file.substr(0, file.find('\x1A'));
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

// The padding before the fuzzed bytes: up to the chunk of a dropped file's reading, and to the
// blocks in which the reader and the UTF-8 check take the file; mostly none, as the long files
// are slow.
constexpr std::size_t kBoundaries[32] = {TEXT_CHUNK_BUFFER - 1, 2 * (TEXT_CHUNK_BUFFER - 1),
                                         64 * 1024, 256 * 1024};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MemoryFile file;
    FUZZ_CHECK(file.fd >= 0);
    if (size < 2) return 0;

    const std::size_t boundary = kBoundaries[data[0] % std::size(kBoundaries)];
    const std::size_t pad = boundary > data[1] ? boundary - data[1] : 0;
    std::string contents(pad, 'a');
    contents.append(reinterpret_cast<const char*>(data) + 2, size - 2);
    file.Write(contents);

    const std::string before = "\x82\xA9\x82\xC8";  // かな, a text being read
    std::string queue = before;
    const TextAppendResult result = AppendTextFile(queue, file.path.c_str());
    FUZZ_CHECK(result.ok);
    FUZZ_CHECK(queue.starts_with(before));
    const std::string_view added = std::string_view(queue).substr(before.size());
    FUZZ_CHECK(added.find('\0') == std::string_view::npos);
    FUZZ_CHECK(added == ExpectedText(contents));
    return 0;
}
