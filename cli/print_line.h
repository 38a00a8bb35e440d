#pragma once
// A line of text of any length on a stream. printf's "%s" cannot write a string of more than
// INT_MAX bytes (glibc writes padding in its place), and a reading of a queue past 2 GiB is one.

#include <cstdio>
#include <string_view>

// Writes text and a line feed to out; false when the stream took less than that.
bool PrintLine(std::FILE* out, std::string_view text);
