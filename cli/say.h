#pragma once
// sorone-say without its process: runs the command line against the given streams and returns
// the exit status.

#include <cstdio>

int RunSay(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err);
