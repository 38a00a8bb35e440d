/*
 * Turns the command line into a ParseResult in one pass from left to right. ParseSayOptions
 * compares each argument with the known options and leaves the two that carry a value to
 * TakeValue, which may move the shared index past a separate value. A bad option or a missing
 * value ends the pass at once, while the clash of --wav with --clips or --reading is looked for
 * after it, so their order does not matter. Callers must look at error first, since with an error
 * the options may be filled only in part.
 */
#include "cli/say_options.h"

#include <cstring>

const char kSayUsage[] =
    "Usage: sorone-say [OPTION]... [TEXT]...\n"
    "Read Japanese TEXT aloud kana by kana with the recorded voice of sorone.\n"
    "TEXT arguments are joined with one space; with no TEXT, standard input is read (UTF-8).\n"
    "\n"
    "  --raw         read the text as typed, without turning kanji into kana\n"
    "  --reading     print the text that would be read (UTF-8) and exit\n"
    "  --clips       play nothing; print the clip index of each character on one line\n"
    "  --natural     natural voicing: voiced and combined kana as they sound (clip k of\n"
    "                49 and up is the recording IDR_WAVE<k+1>), small tsu as a pause,\n"
    "                a long-vowel mark as the vowel before it, particles は へ を as わ え お\n"
    "  --clear       the clear voice: clips of full bandwidth (16-bit, 22050 Hz)\n"
    "  --slow        the slow voice: clips spoken slower, and a slower reading timer;\n"
    "                with --clear, the clear voice spoken slower\n"
    "  --wav PATH    play nothing; write the reading to PATH as one WAV file\n"
    "                (16-bit, mono, 22050 Hz; with --clear at the clear voice's rate;\n"
    "                4 GiB at most; to a pipe, its header gives the largest size);\n"
    "                not with --clips or --reading\n"
    "  --file PATH   after TEXT, read the file at PATH as a file dropped on the window\n"
    "                is read (Shift_JIS, or UTF-8; its first 1 GiB); may be given\n"
    "                more than once. With --file and no TEXT, only the files are read\n"
    "      --help    show this help and exit\n"
    "      --version show the version and the dictionary of the readings, and exit\n"
    "\n"
    "Exit status: 0 if all was read, 1 if a file could not be read or written (or memory\n"
    "ran out), 2 on bad usage.\n";

namespace {

// Whether argv[i] is option name, given as "NAME VALUE" or "NAME=VALUE". If it is, value is set
// to its value (and i moved past a separate value), or left null with error set when the value
// is missing or empty.
bool TakeValue(const char* name, int argc, char** argv, int& i, const char*& value,
               std::string& error) {
    const char* a = argv[i];
    const std::size_t n = std::strlen(name);
    // The character after the name must end the argument or be '=': "--wav" and "--wav=a" match,
    // "--wavx" does not and ends as an unrecognized option. a[n] is still inside the string, as n
    // equal characters came before it.
    if (std::strncmp(a, name, n) != 0 || (a[n] != '\0' && a[n] != '=')) return false;
    value = nullptr;
    if (a[n] == '=') {
        value = a + n + 1;
    } else if (i + 1 < argc) {
        // The next argument is taken whatever it looks like: "--wav --raw" gives the path "--raw".
        // Moving i keeps the caller's loop from parsing it again.
        value = argv[++i];
    }
    // "--wav=" gets here with an empty value, a last "--wav" with a null one.
    if (!value || !*value) {
        value = nullptr;
        error = std::string("option '") + name + "' needs a PATH";
    }
    // True even without a value: the option was recognized, and the caller tells the failure by
    // the null value.
    return true;
}

}  // namespace

ParseResult ParseSayOptions(int argc, char** argv) {
    ParseResult r;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // An empty argument counts as text too, and so does a lone "-".
        if (optionsEnded || a[0] != '-' || std::strcmp(a, "-") == 0) {
            r.options.text.emplace_back(a);
        } else if (std::strcmp(a, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(a, "--raw") == 0) {
            r.options.raw = true;
        } else if (std::strcmp(a, "--clips") == 0) {
            r.options.clips = true;
        } else if (std::strcmp(a, "--natural") == 0) {
            r.options.natural = true;
        } else if (std::strcmp(a, "--clear") == 0) {
            r.options.clear = true;
        } else if (std::strcmp(a, "--slow") == 0) {
            r.options.slow = true;
        } else if (const char* v = nullptr; TakeValue("--wav", argc, argv, i, v, r.error)) {
            if (!v) return r;
            r.options.wavPath = v;
        } else if (TakeValue("--file", argc, argv, i, v, r.error)) {
            if (!v) return r;
            // Each --file adds to the list in the order given, whereas a second --wav replaces the
            // first path.
            r.options.files.emplace_back(v);
        } else if (std::strcmp(a, "--reading") == 0) {
            r.options.reading = true;
        } else if (std::strcmp(a, "--help") == 0) {
            // The pass goes on after this, so a bad option further along still gives an error.
            r.options.help = true;
        } else if (std::strcmp(a, "--version") == 0) {
            r.options.version = true;
        } else {
            r.error = std::string("unrecognized option '") + a + "'";
            return r;
        }
    }
    // A WAV file of the reading and a printout instead of the reading exclude each other.
    if (!r.options.wavPath.empty() && (r.options.clips || r.options.reading))
        r.error = std::string("option '--wav' cannot be used with '") +
                  (r.options.clips ? "--clips" : "--reading") + "'";
    return r;
}
