#include "cli/streamed_reading.h"

#include <string>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"

namespace {

// Writes the reading of one piece of text (UTF-8; a line with its ending, or the last line).
void PrintReadingOf(const std::string& utf8, std::FILE* out, bool raw) {
    const std::string text = Utf8ToCp932(utf8);
    std::string reading;
    if (raw || !GetFirstReverseConversion(nullptr, text.c_str(), reading)) reading = text;
    const std::string printed = Cp932ToUtf8(reading);
    std::fwrite(printed.data(), 1, printed.size(), out);  // a failed write is told by the caller
}

}  // namespace

bool PrintReadingOfLines(std::FILE* in, std::FILE* out, bool raw) {
    std::string line, pending;  // pending: the last whole line, printed once another follows
    bool havePending = false, printed = false;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (buf[i] == '\0') continue;
            line.push_back(buf[i]);
            if (buf[i] != '\n') continue;
            if (havePending) {
                PrintReadingOf(pending, out, raw);
                printed = true;
            }
            pending.swap(line);
            line.clear();
            havePending = true;
        }
    }
    if (!line.empty()) {
        if (havePending) {
            PrintReadingOf(pending, out, raw);
            printed = true;
        }
        pending.swap(line);
        havePending = true;
    }
    if (pending.ends_with('\n')) pending.pop_back();
    if (pending.ends_with('\r')) pending.pop_back();
    if (!printed && pending.empty()) return false;
    PrintReadingOf(pending, out, raw);
    std::fputc('\n', out);
    return true;
}
