#include "cli/say_options.h"

#include <cstring>

const char kSayUsage[] =
    "Usage: sorone-say [OPTION]... [TEXT]...\n"
    "Read Japanese TEXT aloud kana by kana with the recorded voice of sorone.\n"
    "TEXT arguments are joined with one space; with no TEXT, standard input is read (UTF-8).\n"
    "\n"
    "  --raw         read the text as typed\n"
    "  --clips       play nothing; print the clip index of each character on one line\n"
    "  --wav PATH    play nothing; write the reading to PATH as one WAV file\n"
    "                (16-bit, 22050 Hz, mono)\n"
    "      --help    show this help and exit\n"
    "      --version show the version and exit\n"
    "\n"
    "Exit status: 0 if the text was read, 1 if a file could not be written, 2 on bad usage.\n";

ParseResult ParseSayOptions(int argc, char** argv) {
    ParseResult r;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (optionsEnded || a[0] != '-' || std::strcmp(a, "-") == 0) {
            r.options.text.emplace_back(a);
        } else if (std::strcmp(a, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(a, "--raw") == 0) {
            r.options.raw = true;
        } else if (std::strcmp(a, "--clips") == 0) {
            r.options.clips = true;
        } else if (std::strcmp(a, "--wav") == 0 || std::strncmp(a, "--wav=", 6) == 0) {
            if (a[5] == '=') {
                r.options.wavPath = a + 6;
            } else if (i + 1 < argc) {
                r.options.wavPath = argv[++i];
            } else {
                r.error = "option '--wav' needs a PATH";
                return r;
            }
            if (r.options.wavPath.empty()) {
                r.error = "option '--wav' needs a PATH";
                return r;
            }
        } else if (std::strcmp(a, "--help") == 0) {
            r.options.help = true;
        } else if (std::strcmp(a, "--version") == 0) {
            r.options.version = true;
        } else {
            r.error = std::string("unrecognized option '") + a + "'";
            return r;
        }
    }
    return r;
}
