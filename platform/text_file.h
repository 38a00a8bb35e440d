#pragma once
// Text-mode file reading, as the C runtime of the program's first platform did it for fopen "r",
// fgets and fclose: each CR LF pair reads as one LF (a lone CR stays), and a Ctrl-Z byte (0x1A)
// ends the text. Only regular files are opened; anything else (a folder, a FIFO, a device, a
// socket) fails at once and never blocks.
//
// AppendTextFile puts a whole dropped file into a reader's queue; the window and sorone-say both
// read files through it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win_types.h"

// Size of the buffer TextGets reads a chunk into, as fgets did: each chunk is at most one byte
// less. (AppendTextFile reads in larger blocks; where its reads end cannot be seen in the text.)
constexpr std::size_t TEXT_CHUNK_BUFFER = 1024;

struct TextFile;

// Opens a regular file for reading in text mode. Returns null, with errno set, when the path
// cannot be opened or is not a regular file (EISDIR for a folder, ENODEV for a FIFO, device or
// socket).
TextFile* TextOpen(LPCSTR pszPath);

// Reads one chunk into buf, as fgets does: it ends after a LF, after size - 1 bytes, or at the end
// of the text, and is NUL-terminated. Returns the number of bytes stored before that NUL (a NUL
// byte of the file is stored like any other and counted), or 0 at the end of the text or after a
// read error. size must be at least 2.
std::size_t TextGets(char* buf, std::size_t size, TextFile* pFile);

// True once a read of this file has failed.
bool TextError(const TextFile* pFile);

// Closes the file; a null pointer is ignored.
void TextClose(TextFile* pFile);

// The size of the regular file at pszPath (a link followed); nothing for anything else (a
// folder, a FIFO, a device, a socket, no file), which TextOpen refuses at once.
std::optional<std::uint64_t> RegularFileSize(LPCSTR pszPath);

// What one dropped file may add to the queue at most: the text past its first GiB is not read,
// so that a file without an end (some files of /proc hold hundreds of GiB) cannot hang the
// reader or take its memory. Far above any real text.
constexpr std::size_t TEXT_FILE_LIMIT = std::size_t{1} << 30;

struct TextReadOptions {
    std::size_t limit = TEXT_FILE_LIMIT;  // bytes of the file read at most
    std::size_t block = 64 * 1024;        // bytes taken by one read
    // When set: the bytes of the file read so far, stored after every read, so that another
    // thread can show how far a long read has come.
    std::atomic<std::uint64_t>* progress = nullptr;
    // When set: once it holds true, the read stops after the read under way.
    const std::atomic<bool>* cancel = nullptr;
};

// What became of one file appended by AppendTextFile.
struct TextAppendResult {
    bool ok;                 // the file's whole text is in the queue (an empty file included)
    const char* reason;      // when not ok: why, in English, for a message naming the file
    bool tooLarge = false;   // not ok because the text goes on past the limit
    bool cancelled = false;  // not ok because options.cancel was set; the text read is kept
};

// Appends the text of the file at pszPath to the end of queue, in one pass over the file:
// opens it in text mode, appends its text as it is read, closes it. NUL bytes of the file are
// left out. A file whose text is valid UTF-8 and not plain ASCII is converted to CP932 as
// Utf8ToCp932 converts (a leading byte-order mark dropped); any other file is taken byte for
// byte as Shift_JIS. Of a file longer than options.limit, the first options.limit bytes are
// read (a UTF-8 character that the limit cuts is left out), the rest is not, and the result
// says so. A file that cannot be opened adds nothing. When memory runs out, the file's text
// appended so far stays and the rest is left out. Never throws.
TextAppendResult AppendTextFile(std::string& queue, LPCSTR pszPath,
                                const TextReadOptions& options = {}) noexcept;

// The text AppendTextFile would append, handed to sink in pieces as the file is read instead, so
// that memory stays flat in the file's length: the pieces joined are that text, byte for byte
// (a piece may end inside a character). The file is read twice: first to find what its text is,
// up to where it shows itself not to be UTF-8 (to its end when it is ASCII or UTF-8), as no text
// handed on can be taken back. What sink throws is thrown on; anything else is as
// AppendTextFile says.
TextAppendResult StreamTextFile(LPCSTR pszPath, const std::function<void(std::string_view)>& sink,
                                const TextReadOptions& options = {});
