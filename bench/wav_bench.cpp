// sorone-say --raw --wav on kana texts of 10 KB, 100 KB and 1 MB (UTF-8), in this process:
// wall time, the WAV's size, and time per KB of text, which stays the same when the time is
// linear in the text. A reading past the 4 GiB a WAV header can say is refused; the time until
// then is printed all the same.
//
//   wav_bench [--out PATH] [--sizes KB,KB,...]
//
// PATH is where the WAV files go (default /dev/null, which takes them without filling a disk).

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/say.h"

namespace {

// The chart's kana, あ to ん, one after another.
const char kKana[] =
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";

std::string KanaText(std::size_t bytes) {
    const std::string unit = kKana;
    std::string text;
    while (text.size() + unit.size() <= bytes) text += unit;
    for (std::size_t i = 0; text.size() + 3 <= bytes; i += 3) text += unit.substr(i, 3);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outPath = "/dev/null";
    std::vector<std::size_t> sizesKb = {10, 100, 1000};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            outPath = argv[++i];
        } else if (a == "--sizes" && i + 1 < argc) {
            sizesKb.clear();
            std::stringstream list(argv[++i]);
            for (std::string kb; std::getline(list, kb, ',');) sizesKb.push_back(std::stoul(kb));
        } else {
            std::fprintf(stderr, "usage: %s [--out PATH] [--sizes KB,KB,...]\n", argv[0]);
            return 2;
        }
    }
    std::printf("sorone-say --raw --wav %s TEXT, TEXT the chart's kana repeated (UTF-8)\n",
                outPath.c_str());
    for (const std::size_t kb : sizesKb) {
        std::string text = KanaText(kb * 1000);
        std::vector<std::string> args = {"sorone-say", "--raw", "--wav", outPath, text};
        std::vector<char*> argvSay;
        for (std::string& s : args) argvSay.push_back(s.data());
        argvSay.push_back(nullptr);
        std::FILE* in = std::tmpfile();
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const auto start = std::chrono::steady_clock::now();
        const int status = RunSay(static_cast<int>(args.size()), argvSay.data(), in, out, err);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        struct stat st {};
        const long long wavBytes = stat(outPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                                       ? static_cast<long long>(st.st_size)
                                       : -1;
        std::rewind(err);
        char message[256] = "";
        if (!std::fgets(message, sizeof message, err)) message[0] = '\0';
        std::printf("  %5zu KB (%7zu kana): %8.2f s, %6.3f s per 100 KB, exit %d", kb,
                    text.size() / 3, seconds, seconds / static_cast<double>(kb) * 100.0, status);
        if (wavBytes >= 0) std::printf(", WAV %lld bytes", wavBytes);
        std::printf("%s%s", message[0] ? "; " : "\n", message);
        std::fclose(in);
        std::fclose(out);
        std::fclose(err);
    }
    return 0;
}
