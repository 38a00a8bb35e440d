#pragma once
// sorone-say --reading of standard input, a line at a time: each line is read, converted and
// written before the next is read, so that memory stays flat in the text's length. What is
// printed is what the reading of the whole text prints: NUL bytes skipped, the last line's
// ending (\n, then \r) left out and one \n written after it, each line read as the window's
// read-aloud reads it (raw: as typed, with the characters CP932 lacks as "?").

#include <cstdio>

// Returns false, having written nothing, when standard input holds no text (nothing, or only
// the ending of one empty line): the caller reads that as it reads an empty text.
bool PrintReadingOfLines(std::FILE* in, std::FILE* out, bool raw);
