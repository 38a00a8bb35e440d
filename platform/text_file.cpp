#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string_view>

#include "platform/encoding.h"

namespace {

constexpr char kCtrlZ = 0x1A;
// Bytes taken from the file by one read.
constexpr std::size_t kReadBlock = 64 * 1024;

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

// Closes a descriptor when it goes.
struct OpenFd {
    int fd;
    ~OpenFd() {
        if (fd >= 0) close(fd);
    }
};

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

// Room for the whole file at once (up to the limit), so that the queue does not grow by
// doubling; when that much memory cannot be had, the queue grows as the text comes.
void ReserveFor(std::string& queue, off_t fileSize, std::size_t limit) {
    if (fileSize <= 0) return;
    const auto size =
        std::min<unsigned long long>(static_cast<unsigned long long>(fileSize), limit);
    if (size > queue.max_size() - queue.size()) return;
    try {
        queue.reserve(queue.size() + static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
    }
}

// How many bytes from the start of src, up to n, are none of Stops: eight bytes at a time
// while none of them is one.
template <char... Stops>
std::size_t SpanWithout(const char* src, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    const auto has = [](std::uint64_t w, char c) {
        const std::uint64_t x = w ^ (kOnes * static_cast<unsigned char>(c));
        return (x - kOnes) & ~x & kHighs;
    };
    std::size_t i = 0;
    for (std::uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, src + i, 8);
        if ((has(w, Stops) | ...)) break;
    }
    while (i < n && ((src[i] != Stops) && ...)) ++i;
    return i;
}

// How many bytes from the start of src, up to n, are ASCII.
std::size_t AsciiSpan(const char* src, std::size_t n) {
    std::size_t i = 0;
    for (std::uint64_t w;
         i + 8 <= n && (std::memcpy(&w, src + i, 8), (w & 0x8080808080808080u) == 0);)
        i += 8;
    while (i < n && static_cast<unsigned char>(src[i]) < 0x80) ++i;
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
        std::size_t i = SpanWithout<'\n', '\r', kCtrlZ>(src, avail);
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

namespace {

// Whether the n bytes at p (1 to 3) are the start of a valid UTF-8 sequence that needs more.
bool IsCutUtf8Sequence(const char* p, std::size_t n) {
    if (n == 0 || n > 3) return false;
    // Complete it with each continuation byte that some lead byte needs first.
    for (const unsigned char fill : {0x80, 0x90, 0xA0}) {
        unsigned char seq[4] = {fill, fill, fill, fill};
        std::memcpy(seq, p, n);
        const std::size_t len = Utf8SequenceLength(seq, 4);
        if (len > n) return true;
    }
    return false;
}

// pread that goes on after a signal.
ssize_t ReadAt(int fd, char* buf, std::size_t n, off_t offset) {
    for (;;) {
        const ssize_t r = pread(fd, buf, n, offset);
        if (r >= 0 || errno != EINTR) return r;
    }
}

// Appends bytes as text mode reads them: each CR LF pair as one LF, a lone CR as it is, and no
// NUL byte. A CR that ends bytes waits in cr until the next call shows what follows it.
void AppendTextMode(std::string& out, const char* p, std::size_t n, bool& cr) {
    std::size_t i = 0;
    if (cr && n > 0) {
        cr = false;
        out.push_back(p[0] == '\n' ? '\n' : '\r');
        i = p[0] == '\n' ? 1 : 0;
    }
    while (i < n) {
        const std::size_t run = SpanWithout<'\r', '\0'>(p + i, n - i);
        out.append(p + i, run);
        i += run;
        if (i == n) break;
        if (p[i] == '\0') {
            // A run of NUL bytes, eight at a time (a sparse file, or some files of /proc).
            for (std::uint64_t w; n - i >= 8 && (std::memcpy(&w, p + i, 8), w == 0);) i += 8;
            while (i < n && p[i] == '\0') ++i;
            continue;
        }
        ++i;
        if (i == n) {
            cr = true;
        } else if (p[i] == '\n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back('\r');
        }
    }
}

// What the text of a file has shown itself to be so far.
enum class TextKind {
    Ascii,  // nothing but ASCII: the same in either reading
    Utf8,   // valid UTF-8 up to here, with a byte that is not ASCII: converted
    Bytes,  // not UTF-8: taken byte for byte as Shift_JIS
};

// A file's text handed on as it is read rather than kept whole. Its first pass only finds what
// the text is (nothing is handed on, and it stops once the text shows itself not to be UTF-8);
// the second starts from that, so that no text it has handed on is taken back. Should the file
// change between the passes and be taken back all the same, the bytes already handed on are not
// handed on again.
struct TextStream {
    const std::function<void(std::string_view)>* sink = nullptr;  // null on the first pass
    TextKind kind = TextKind::Ascii;  // where the pass starts; at its end, what the text was
    std::uint64_t handed = 0;         // bytes handed on
    std::uint64_t skip = 0;           // bytes read again after a change, not handed on again

    void Restart() { skip = handed; }

    // After one read: hands on the text in queue past start, but for its last byte while the
    // text is ASCII (it may yet be the base of a combining character), and takes it out of
    // queue. True when the pass is over.
    bool Pass(std::string& queue, std::size_t start, bool ascii) {
        if (!sink) {
            queue.resize(start);
            return kind == TextKind::Bytes;
        }
        std::size_t n = queue.size() - start;
        if (ascii && n > 0) --n;
        Hand(std::string_view(queue).substr(start, n));
        queue.erase(start, n);
        return false;
    }
    void Hand(std::string_view text) {
        const auto skipped = static_cast<std::size_t>(std::min<std::uint64_t>(skip, text.size()));
        skip -= skipped;
        text.remove_prefix(skipped);
        handed += text.size();
        if (!text.empty()) (*sink)(text);
    }
};

const char kTooLarge[] = "File too large: the text past its first GiB is not read";
const char kCancelled[] = "Reading stopped";

// Reads the file's text into queue in one pass, deciding on its encoding as it goes: ASCII is
// appended as it comes; at the first other byte the text is taken for UTF-8 when that byte
// begins a valid sequence, and is converted from then on; should the text later turn out not
// to be UTF-8 (which Shift_JIS text shows at once, as a rule), what it added is taken back and
// the file is read again byte for byte.
//
// With a stream, the text is handed on after every read instead of kept in queue (see
// TextStream).
TextAppendResult ReadText(std::string& queue, int fd, const TextReadOptions& options,
                          TextStream* stream = nullptr) {
    const std::size_t start = queue.size();
    const std::size_t block = std::max<std::size_t>(options.block, 1);
    // Room for the bytes of a UTF-8 sequence that the end of a read cut, carried to the front.
    std::unique_ptr<char[]> buf(new char[block + 3]);
    std::string pending;  // UTF-8 text, text mode applied, not yet converted
    TextKind kind = stream ? stream->kind : TextKind::Ascii;
    bool cr = false;
    std::size_t carry = 0;
    off_t offset = 0;  // of the next read
    bool cut = false;
    for (;;) {
        const auto left =
            static_cast<std::uint64_t>(options.limit) - static_cast<std::uint64_t>(offset);
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block, left));
        ssize_t r = 0;
        if (want > 0) {
            r = ReadAt(fd, buf.get() + carry, want, offset);
            if (r < 0) {
                // What was read before stays, converted if the text was taken for UTF-8.
                const int err = errno;
                if (cr) (kind == TextKind::Utf8 ? pending : queue).push_back('\r');
                if (kind == TextKind::Utf8) AppendUtf8AsCp932(pending, queue, true);
                return {false, ErrorText(err)};
            }
        } else {
            // At the limit: whether the text goes on past it. Eight bytes, as some files of
            // /proc are read only in multiples of eight.
            char next[8];
            cut = ReadAt(fd, next, sizeof next, offset) > 0 && next[0] != kCtrlZ;
        }
        const off_t base = offset - static_cast<off_t>(carry);  // the file offset of buf[0]
        offset += r;
        if (options.progress) options.progress->store(static_cast<std::uint64_t>(offset));
        char* const p = buf.get();
        std::size_t n = carry + static_cast<std::size_t>(r);
        bool end = r == 0;
        if (const void* z = std::memchr(p + carry, kCtrlZ, static_cast<std::size_t>(r))) {
            n = static_cast<std::size_t>(static_cast<const char*>(z) - p);
            end = true;
        }
        carry = 0;

        std::size_t from = 0;
        if (kind == TextKind::Ascii) {
            from = AsciiSpan(p, n);
            AppendTextMode(queue, p, from, cr);
            if (from < n) {
                const bool utf8 =
                    Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p + from),
                                       n - from) != 0 ||
                    (!end && IsCutUtf8Sequence(p + from, n - from));
                kind = utf8 ? TextKind::Utf8 : TextKind::Bytes;
                // An ASCII letter may be the base of a combining character that follows: it is
                // converted again together with it.
                if (utf8 && !cr && queue.size() > start) {
                    pending.push_back(queue.back());
                    queue.pop_back();
                }
            }
        }
        if (kind == TextKind::Utf8) {
            if (base + static_cast<off_t>(from) == 0)
                from += Utf8ByteOrderMarkLength(std::string_view(p + from, n - from));
            const std::size_t valid =
                from + Utf8ValidPrefixLength(std::string_view(p + from, n - from));
            std::size_t rest = n - valid;
            if (rest > 0 && end && cut && IsCutUtf8Sequence(p + valid, rest)) {
                rest = 0;  // a character that the limit cut
            } else if (rest > 0 && (end || !IsCutUtf8Sequence(p + valid, rest))) {
                queue.resize(start);
                pending.clear();
                kind = TextKind::Bytes;
                if (stream) stream->Restart();
                cr = false;
                offset = 0;
                cut = false;
                continue;
            }
            AppendTextMode(pending, p + from, valid - from, cr);
            if (end && cr) pending.push_back('\r');
            const std::size_t taken = AppendUtf8AsCp932(pending, queue, end);
            pending.erase(0, taken);
            std::memmove(p, p + valid, rest);
            carry = rest;
        } else {
            AppendTextMode(queue, p + from, n - from, cr);
            if (end && cr) queue.push_back('\r');
        }
        if (stream) {
            stream->kind = kind;
            if (stream->Pass(queue, start, kind == TextKind::Ascii)) break;
        }
        if (end) break;
        if (options.cancel && options.cancel->load()) {
            if (kind == TextKind::Utf8) AppendUtf8AsCp932(pending, queue, true);
            return {false, kCancelled, false, true};
        }
    }
    if (cut) return {false, kTooLarge, true};
    return {true, nullptr};
}

}  // namespace

std::optional<std::uint64_t> RegularFileSize(LPCSTR pszPath) {
    struct stat st {};
    if (!pszPath || ::stat(pszPath, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

TextAppendResult AppendTextFile(std::string& queue, LPCSTR pszPath,
                                const TextReadOptions& options) noexcept {
    try {
        const char* reason = nullptr;
        const OpenFd file{OpenRegularFile(pszPath, &reason)};
        const int fd = file.fd;
        if (fd < 0) return {false, reason};
        TextReadOptions read = options;
        // A small file is read through a buffer of its own size.
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0 &&
            static_cast<unsigned long long>(st.st_size) < read.block)
            read.block = static_cast<std::size_t>(st.st_size) + 1;
        ReserveFor(queue, st.st_size, options.limit);
        return ReadText(queue, fd, read);
    } catch (const std::bad_alloc&) {
        return {false, ErrorText(ENOMEM)};
    } catch (const std::exception&) {
        return {false, ErrorText(ENOMEM)};
    }
}

TextAppendResult StreamTextFile(LPCSTR pszPath, const std::function<void(std::string_view)>& sink,
                                const TextReadOptions& options) {
    // What the sink throws goes on to the caller; what the reading throws is its result.
    bool sinkThrew = false;
    const std::function<void(std::string_view)> hand = [&](std::string_view text) {
        try {
            sink(text);
        } catch (...) {
            sinkThrew = true;
            throw;
        }
    };
    try {
        const char* reason = nullptr;
        const OpenFd file{OpenRegularFile(pszPath, &reason)};
        const int fd = file.fd;
        if (fd < 0) return {false, reason};
        TextStream first;
        std::string text;
        ReadText(text, fd, options, &first);
        TextStream second{&hand, first.kind == TextKind::Bytes ? TextKind::Bytes : TextKind::Ascii};
        // One read's text at most, and the byte held back before it: converted text is no longer
        // than what it was converted from.
        text.clear();
        text.reserve(std::max<std::size_t>(options.block, 1) + 8);
        const TextAppendResult result = ReadText(text, fd, options, &second);
        second.Hand(text);
        return result;
    } catch (const std::bad_alloc&) {
        if (sinkThrew) throw;
        return {false, ErrorText(ENOMEM)};
    } catch (const std::exception&) {
        if (sinkThrew) throw;
        return {false, ErrorText(ENOMEM)};
    }
}
