/*
 * Writes text by its length, so a NUL byte inside does not end it.
 */
#include "cli/print_line.h"

bool PrintLine(std::FILE* out, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
           std::fputc('\n', out) != EOF;
}
