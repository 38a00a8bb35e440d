#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string_view>

#include "platform/encoding.h"

namespace {

constexpr char kCtrlZ = 0x1A;
// Bytes taken from the file by one read.
constexpr std::size_t kReadBlock = 64 * 1024;
// Bytes looked at by one step of the UTF-8 check.
constexpr std::size_t kScanBlock = 256 * 1024;
// UTF-8 text gathered before it is converted and appended.
constexpr std::size_t kConvertBlock = 64 * 1024;

const char* ErrorText(int err) {
    const char* text = strerrordesc_np(err);
    return text ? text : "Cannot be read";
}

}  // namespace

struct TextFile {
    int fd = -1;
    std::unique_ptr<char[]> buf{new char[kReadBlock]};
    std::size_t pos = 0;
    std::size_t len = 0;
    bool end = false;  // end of file, a Ctrl-Z or a read error reached
    int error = 0;     // errno of a failed read

    ~TextFile() {
        if (fd >= 0) close(fd);
    }

    // Refills the buffer; false at the end of the text.
    bool Fill() {
        pos = len = 0;
        if (end) return false;
        for (;;) {
            const ssize_t r = read(fd, buf.get(), kReadBlock);
            if (r > 0) {
                len = static_cast<std::size_t>(r);
                return true;
            }
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) error = errno;
            end = true;
            return false;
        }
    }
};

namespace {

// Opens pszPath for reading if it is a regular file. Otherwise returns -1, sets errno and, when
// pReason is given, points it at the reason in words.
int OpenRegularFile(LPCSTR pszPath, const char** pReason) {
    auto fail = [pReason](int err, const char* reason) {
        if (pReason) *pReason = reason;
        errno = err;
        return -1;
    };
    if (!pszPath) return fail(EINVAL, ErrorText(EINVAL));
    struct stat st {};
    if (stat(pszPath, &st) != 0) {
        const int err = errno;
        return fail(err, ErrorText(err));
    }
    if (S_ISDIR(st.st_mode)) return fail(EISDIR, ErrorText(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail(ENODEV, "Not a regular file");
    // The path may name something else by now: open without waiting (a FIFO would block until a
    // writer came) and check what was opened.
    const int fd = open(pszPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return fail(err, ErrorText(err));
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return S_ISDIR(st.st_mode) ? fail(EISDIR, ErrorText(EISDIR))
                                   : fail(ENODEV, "Not a regular file");
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

struct TextFileCloser {
    void operator()(TextFile* pFile) const { TextClose(pFile); }
};
using TextFilePtr = std::unique_ptr<TextFile, TextFileCloser>;

TextFilePtr OpenText(LPCSTR pszPath, const char** pReason) {
    // The buffer is made first, so that running out of memory leaves no descriptor open.
    auto pFile = std::make_unique<TextFile>();
    pFile->fd = OpenRegularFile(pszPath, pReason);
    if (pFile->fd < 0) return nullptr;
    return TextFilePtr(pFile.release());
}

// Whether the text of the file (its bytes before any Ctrl-Z) is valid UTF-8 and holds at least
// one byte that is not ASCII. Reads in blocks at explicit offsets, so the file's position stays.
bool IsUtf8Text(int fd) {
    // A sequence cut by the end of a block (at most 3 bytes) is carried to the front of the next.
    std::unique_ptr<char[]> block(new char[kScanBlock + 3]);
    std::size_t carry = 0;
    off_t offset = 0;
    bool nonAscii = false;
    for (;;) {
        const ssize_t r = pread(fd, block.get() + carry, kScanBlock, offset);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;  // the reading proper will meet the same error
        offset += r;
        std::size_t n = carry + static_cast<std::size_t>(r);
        bool last = r == 0;
        if (const void* z = std::memchr(block.get() + carry, kCtrlZ, static_cast<std::size_t>(r))) {
            n = static_cast<std::size_t>(static_cast<const char*>(z) - block.get());
            last = true;
        }
        const std::string_view bytes(block.get(), n);
        if (!nonAscii)
            for (const char c : bytes) nonAscii |= static_cast<unsigned char>(c) >= 0x80;
        const std::size_t valid = Utf8ValidPrefixLength(bytes);
        const std::size_t rest = n - valid;
        if (rest > 0 && (last || rest > 3)) return false;
        if (last) return nonAscii;
        std::memmove(block.get(), block.get() + valid, rest);
        carry = rest;
    }
}

// The length of s without a UTF-8 sequence that its end cuts short.
std::size_t WholeUtf8Length(std::string_view s) {
    std::size_t i = s.size();
    std::size_t trail = 0;
    while (i > 0 && trail < 3 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++trail;
    }
    if (i == 0) return s.size();
    const auto lead = static_cast<unsigned char>(s[i - 1]);
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return need > trail + 1 ? i - 1 : s.size();
}

// Appends chunk to out without its NUL bytes.
void AppendWithoutNul(std::string& out, std::string_view chunk) {
    while (!chunk.empty()) {
        const void* nul = std::memchr(chunk.data(), '\0', chunk.size());
        const std::size_t n =
            nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - chunk.data())
                : chunk.size();
        out.append(chunk.data(), n);
        chunk.remove_prefix(nul ? n + 1 : n);
    }
}

// Room for the whole file at once, so that the queue does not grow by doubling; when that much
// memory cannot be had, the queue grows as the text comes.
void ReserveFor(std::string& queue, int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size <= 0) return;
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > queue.max_size() - queue.size()) return;
    try {
        queue.reserve(queue.size() + static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
    }
}

// How many bytes from the start of src, up to n, are neither LF, CR nor Ctrl-Z: eight bytes at
// a time while none of them is one.
std::size_t SpanOfPlainBytes(const char* src, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    const auto has = [](std::uint64_t w, char c) {
        const std::uint64_t x = w ^ (kOnes * static_cast<unsigned char>(c));
        return (x - kOnes) & ~x & kHighs;
    };
    std::size_t i = 0;
    for (std::uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, src + i, 8);
        if (has(w, '\n') | has(w, '\r') | has(w, kCtrlZ)) break;
    }
    while (i < n && src[i] != '\n' && src[i] != '\r' && src[i] != kCtrlZ) ++i;
    return i;
}

}  // namespace

TextFile* TextOpen(LPCSTR pszPath) {
    try {
        return OpenText(pszPath, nullptr).release();
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return nullptr;
    }
}

std::size_t TextGets(char* buf, std::size_t size, TextFile* pFile) {
    if (!buf || size == 0) return 0;
    buf[0] = '\0';
    if (!pFile || size < 2) return 0;
    TextFile& f = *pFile;
    const std::size_t cap = size - 1;
    std::size_t n = 0;
    while (n < cap) {
        if (f.pos == f.len && !f.Fill()) break;
        // Copy the run of bytes that text mode leaves as they are.
        const char* src = f.buf.get() + f.pos;
        const std::size_t avail = std::min(f.len - f.pos, cap - n);
        std::size_t i = SpanOfPlainBytes(src, avail);
        std::memcpy(buf + n, src, i);
        n += i;
        f.pos += i;
        if (i == avail) continue;
        const char c = src[i];
        if (c == kCtrlZ) {
            f.end = true;
            f.pos = f.len;
            break;
        }
        ++f.pos;
        if (c == '\n') {
            buf[n++] = '\n';
            break;
        }
        // A CR: with a LF after it the pair reads as that LF; alone it stays.
        if (f.pos == f.len) f.Fill();
        if (f.pos < f.len && f.buf[f.pos] == '\n') {
            ++f.pos;
            buf[n++] = '\n';
            break;
        }
        buf[n++] = '\r';
    }
    buf[n] = '\0';
    return n;
}

bool TextError(const TextFile* pFile) { return pFile && pFile->error != 0; }

void TextClose(TextFile* pFile) { delete pFile; }

TextAppendResult AppendTextFile(std::string& queue, LPCSTR pszPath) noexcept {
    try {
        const char* reason = nullptr;
        const TextFilePtr pFile = OpenText(pszPath, &reason);
        if (!pFile) return {false, reason};
        const bool utf8 = IsUtf8Text(pFile->fd);
        ReserveFor(queue, pFile->fd);

        char chunk[TEXT_CHUNK_BUFFER];
        std::string pending;  // UTF-8 text not yet converted, ending on a whole character
        bool first = true;
        while (const std::size_t n = TextGets(chunk, sizeof chunk, pFile.get())) {
            std::string_view text(chunk, n);
            if (!utf8) {
                AppendWithoutNul(queue, text);
                continue;
            }
            // A byte-order mark can only be whole in the first chunk: a shorter first chunk
            // would make the text invalid UTF-8.
            if (first && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
            first = false;
            AppendWithoutNul(pending, text);
            if (pending.size() >= kConvertBlock) {
                const std::size_t whole = WholeUtf8Length(pending);
                queue += Utf8ToCp932(std::string_view(pending).substr(0, whole));
                pending.erase(0, whole);
            }
        }
        if (!pending.empty()) queue += Utf8ToCp932(pending);
        if (TextError(pFile.get())) return {false, ErrorText(pFile->error)};
        return {true, nullptr};
    } catch (const std::bad_alloc&) {
        return {false, ErrorText(ENOMEM)};
    } catch (const std::exception&) {
        return {false, ErrorText(ENOMEM)};
    }
}
