/*
 * Runs RunSay on the process's own standard streams; its result becomes the exit status.
 */
#include <cstdio>

#include "cli/say.h"

int main(int argc, char** argv) { return RunSay(argc, argv, stdin, stdout, stderr); }
