// Reverse conversion through the IME as the read-aloud command asks for it (CP932 in, CP932
// out, the size request and the list), against the mecab command on the same text in UTF-8, in
// the same run, with the same dictionary (the one the program chooses: SORONE_DICTIONARY=unidic
// or ipadic puts one first). Prints the figures; asserts nothing.
//
//   conversion_bench --compare [RUNS]
//     Start-up of the conversion in fresh processes, with each dictionary (UniDic, the IPA
//     dictionary), its files cold (evicted with vmtouch -e, no other file touched) and warm:
//     with no warm-up, with the warm-up and the first sentence asked for at once, and asked
//     for 1 s after the warm-up started. Prints medians of RUNS (3) of: the time from asking to
//     the reading, the bytes of the dictionary's files that were in the page cache after the
//     process (from none when cold), the bytes the process read from the disk, and its CPU.
//
//   conversion_bench --say-reading [RUNS]
//     A one-sentence sorone-say --reading against mecab with the same dictionary, each as
//     `echo SENTENCE | PROGRAM` through the shell, with each dictionary, the files cached:
//     medians of RUNS (50) runs, alternately.
//
//   conversion_bench [--cold | --drop-caches] [--warm-up SECONDS] [SENTENCES]
//                    (SENTENCES: tests/conversion/data/ita_corpus_ruby.txt)
//     --cold          first evict the dictionary's files from the page cache (vmtouch -e; pages
//                     another process maps stay), so that the first conversion reads from the disk
//     --drop-caches   first drop the whole page cache (/proc/sys/vm/drop_caches, as root), so
//                     that the program's libraries are read from the disk too
//     --warm-up SECS  start the warm-up as the window does when it starts
//                     (ReverseConversionWarmUp), wait SECS, then convert the first sentence:
//                     prints the time from the start to the first reading (a conversion asked
//                     for while the warm-up runs goes on beside it)
//
// The first figures are a read-aloud of one sentence as the window does it: the first (the
// dictionary loaded on the way, unless the warm-up did it) and the next. Then 10 KB, 100 KB and
// 1 MB of the sentences over and over, converted at once, against the mecab command on the same
// text: the best of 5 runs of each.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/page_cache.h"
#include "conversion/kana_reading.h"
#include "platform/encoding.h"
#include "platform/reverse_conversion.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The sentences of the set without their ruby, one a line.
std::string Sentences(const std::string& path) {
    std::ifstream in(path);
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        line = line.substr(line.find(':') + 1);
        std::string plain;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '(') {
                i = line.find(')', i);
                continue;
            }
            plain.push_back(line[i]);
        }
        out += plain + "\n";
    }
    return out;
}

// About bytes bytes of text (UTF-8), whole lines of the sentences over and over.
std::string TextOf(const std::string& sentences, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        for (std::size_t at = 0; at < sentences.size() && text.size() < bytes;) {
            const std::size_t end = sentences.find('\n', at) + 1;
            text.append(sentences, at, end - at);
            at = end;
        }
    }
    return text;
}

double MecabCommand(const std::string& utf8, const std::string& dicdir) {
    char path[] = "/tmp/sorone-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -1;
    if (write(fd, utf8.data(), utf8.size()) != static_cast<ssize_t>(utf8.size())) return -1;
    close(fd);
    const std::string command = "mecab -d '" + dicdir + "' < " + path + " > /dev/null";
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    unlink(path);
    return status == 0 ? seconds : -1;
}

// Drops the whole page cache; false when this process may not.
bool DropPageCache() {
    sync();
    std::FILE* f = std::fopen("/proc/sys/vm/drop_caches", "w");
    if (!f) return false;
    const bool written = std::fputs("3\n", f) >= 0;
    return std::fclose(f) == 0 && written;
}

// The folder of the dictionary the program chooses: the first of its choices that opens.
std::string ChosenDictionary() {
    for (const KanaReadingEngine::Options& options : KanaReadingEngine::DefaultChoices())
        if (std::filesystem::exists(options.dictionaryDir + "/sys.dic") &&
            KanaReadingEngine::Open(options))
            return options.dictionaryDir;
    return {};
}

// One fresh process of --compare: warmUp < 0 for none, else the seconds between starting the
// warm-up and asking for the first reading. Prints "ms cpu_ms read_bytes dictionary".
int CompareChild(double warmUp) {
    int box = 0;
    HWND window = reinterpret_cast<HWND>(&box);
    std::unique_ptr<ReverseConversionWarmUp> warmUpThread;
    if (warmUp >= 0) {
        warmUpThread = std::make_unique<ReverseConversionWarmUp>();
        std::this_thread::sleep_for(std::chrono::duration<double>(warmUp));
    }
    std::string candidate;
    const auto start = Clock::now();
    GetFirstReverseConversion(window, Utf8ToCp932("今日は良い天気ですね").c_str(), candidate);
    const double ms = Seconds(start) * 1e3;
    if (warmUpThread) warmUpThread->Wait();
    const char* dictionary = ReverseConversionDictionary();
    std::printf("%.2f %.2f %lld %s\n", ms, ProcessCpuSeconds() * 1e3, ProcessReadBytes(),
                dictionary ? dictionary : "none");
    return 0;
}

struct CompareSample {
    double ms = -1, cpuMs = 0, readMb = 0, residentMb = 0;
    std::string dictionary;
};

CompareSample RunCompareChild(const char* self, const char* warmUp, const std::string& dir) {
    CompareSample s;
    const std::string command = std::string("'") + self + "' --compare-child " + warmUp;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return s;
    char line[512] = {};
    char name[256] = {};
    long long readBytes = 0;
    if (std::fgets(line, sizeof line, pipe) &&
        std::sscanf(line, "%lf %lf %lld %255s", &s.ms, &s.cpuMs, &readBytes, name) == 4) {
        s.readMb = static_cast<double>(readBytes) / (1 << 20);
        s.dictionary = name;
    } else {
        s.ms = -1;
    }
    pclose(pipe);
    s.residentMb = static_cast<double>(ResidentBytes(dir)) / (1 << 20);
    return s;
}

double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int Compare(const char* self, int runs) {
    std::printf("%-8s %-5s %-16s %10s %12s %10s %8s\n", "dict", "cache", "warm-up", "first (ms)",
                "cached MB", "read MB", "CPU ms");
    for (const char* forced : {"unidic", "ipadic"}) {
        setenv("SORONE_DICTIONARY", forced, 1);
        const std::vector<KanaReadingEngine::Options> choices = KanaReadingEngine::DefaultChoices();
        if (choices.empty()) continue;
        const std::string dir = choices.front().dictionaryDir;
        for (const bool cold : {true, false}) {
            const std::pair<const char*, const char*> variants[] = {
                {"-1", "none"}, {"0", "at once"}, {"1", "asked after 1 s"}};
            for (const auto& [arg, label] : variants) {
                std::vector<double> ms, cpu, read, resident;
                double stayed = 0;
                std::string dictionary;
                for (int run = 0; run < runs; ++run) {
                    if (!EvictOrTouch(dir, !cold)) {
                        std::fprintf(stderr, "conversion_bench: vmtouch -e failed\n");
                        return 1;
                    }
                    const double before = static_cast<double>(ResidentBytes(dir)) / (1 << 20);
                    if (cold) stayed = std::max(stayed, before);
                    const CompareSample s = RunCompareChild(self, arg, dir);
                    if (s.ms < 0) return 1;
                    ms.push_back(s.ms);
                    cpu.push_back(s.cpuMs);
                    read.push_back(s.readMb);
                    resident.push_back(s.residentMb - before);
                    dictionary = s.dictionary;
                }
                std::printf("%-8s %-5s %-16s %10.1f %12.1f %10.1f %8.1f\n", dictionary.c_str(),
                            cold ? "cold" : "warm", label, MedianOf(ms), MedianOf(resident),
                            MedianOf(read), MedianOf(cpu));
                if (stayed > 1)
                    std::printf(
                        "  (up to %.1f MB stayed cached after the eviction: mapped by "
                        "another process)\n",
                        stayed);
            }
        }
    }
    return 0;
}

// The wall time of a shell command, in seconds; -1 when it failed.
double TimeCommand(const std::string& command) {
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(start);
    return status == 0 ? seconds : -1;
}

int SayReading(int runs) {
    const std::string sentence = "今日は良い天気ですね";
    std::printf("echo %s | PROGRAM, median of %d runs\n", sentence.c_str(), runs);
    for (const char* forced : {"unidic", "ipadic"}) {
        const std::string dir = DictionaryFolder(forced);
        if (dir.empty() || !EvictOrTouch(dir, true)) continue;
        const std::string echo = "echo '" + sentence + "' | ";
        const std::string say = echo + "'" SORONE_SAY_PATH "' --reading > /dev/null";
        const std::string mecab = echo + "mecab -d '" + dir + "' > /dev/null";
        std::vector<double> ours, theirs;
        for (int i = 0; i < runs; ++i) {
            const double a = TimeCommand(say), b = TimeCommand(mecab);
            if (a < 0 || b < 0) {
                std::fprintf(stderr, "conversion_bench: sorone-say or mecab failed\n");
                return 1;
            }
            ours.push_back(a);
            theirs.push_back(b);
        }
        const double a = MedianOf(ours), b = MedianOf(theirs);
        std::printf("%s: sorone-say --reading %.2f ms, mecab %.2f ms, ratio %.2f (goal <= 1.5)\n",
                    forced, a * 1e3, b * 1e3, a / b);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--say-reading")
        return SayReading(argc > 2 ? std::max(1, std::atoi(argv[2])) : 50);
    if (argc > 2 && std::string(argv[1]) == "--compare-child")
        return CompareChild(std::atof(argv[2]));
    if (argc > 1 && std::string(argv[1]) == "--compare")
        return Compare(std::filesystem::read_symlink("/proc/self/exe").c_str(),
                       argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
    const char* source = std::getenv("SORONE_SOURCE_DIR");
    bool cold = false;
    bool dropAll = false;
    double warmUpSeconds = -1;
    std::string path =
        std::string(source ? source : ".") + "/tests/conversion/data/ita_corpus_ruby.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--cold")
            cold = true;
        else if (std::string(argv[i]) == "--drop-caches")
            dropAll = true;
        else if (std::string(argv[i]) == "--warm-up" && i + 1 < argc)
            warmUpSeconds = std::atof(argv[++i]);
        else
            path = argv[i];
    }
    const std::string sentences = Sentences(path);
    if (sentences.empty()) {
        std::fprintf(stderr, "no sentences in %s\n", path.c_str());
        return 1;
    }
    int box = 0;
    HWND window = reinterpret_cast<HWND>(&box);
    // Found by opening it once here: its files are then in the page cache, unless --cold.
    const std::string dicdir = ChosenDictionary();
    if (cold && !EvictOrTouch(dicdir, false)) {
        std::fprintf(stderr, "conversion_bench: vmtouch -e failed\n");
        return 1;
    }
    if (dropAll && !DropPageCache()) {
        std::fprintf(stderr, "cannot drop the page cache (not root?)\n");
        return 1;
    }

    std::string candidate;
    const auto windowStart = Clock::now();
    std::unique_ptr<ReverseConversionWarmUp> warmUp;
    if (warmUpSeconds >= 0) {
        warmUp = std::make_unique<ReverseConversionWarmUp>();
        std::this_thread::sleep_for(std::chrono::duration<double>(warmUpSeconds));
    }
    auto start = Clock::now();
    const bool found =
        GetFirstReverseConversion(window, Utf8ToCp932("今日は良い天気ですね").c_str(), candidate);
    const double first = Seconds(start);
    const double firstSinceStart = Seconds(windowStart);
    double warmUpEnd = 0;
    if (warmUp) {
        warmUp->Wait();
        warmUpEnd = Seconds(windowStart);
    }
    start = Clock::now();
    GetFirstReverseConversion(window, Utf8ToCp932("明日は雨が降るでしょう").c_str(), candidate);
    const double next = Seconds(start);
    const char* dictionary = ReverseConversionDictionary();
    std::printf("dictionary: %s at %s (page cache %s)\n", dictionary ? dictionary : "none",
                dicdir.c_str(),
                dropAll ? "all dropped first" : (cold ? "its files dropped first" : "warm"));
    if (warmUp) {
        std::printf("warm-up started, the first conversion asked for %.2f s later\n",
                    warmUpSeconds);
        std::printf("from the start to the first reading: %.1f ms\n", firstSinceStart * 1e3);
        std::printf("warm-up done by %.1f ms (waited for after that reading), %d sentences\n",
                    warmUpEnd * 1e3, warmUp->SentencesRead());
    }
    std::printf("first conversion of a sentence%s: %.1f ms%s\n",
                warmUp ? "" : ", dictionary load included", first * 1e3,
                found ? "" : " (no candidate: no dictionary?)");
    std::printf("the next sentence: %.2f ms\n", next * 1e3);
    std::printf("mecab command on an empty input (its start and dictionary load): %.1f ms\n\n",
                MecabCommand("", dicdir) * 1e3);

    // Both sides convert the same text, their files in the page cache, one after the other in
    // each run; the best of the runs is printed. The mecab command's figure holds its start and
    // its dictionary's load (above), as running it does.
    constexpr int kRuns = 5;
    std::printf("%10s %14s %14s %8s  (best of %d)\n", "text", "sorone (ms)", "mecab (ms)", "ratio",
                kRuns);
    for (const std::size_t bytes :
         {std::size_t{10} << 10, std::size_t{100} << 10, std::size_t{1} << 20}) {
        const std::string text = TextOf(sentences, bytes);
        double best = 1e9, bestMecab = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            // A text of its own in each run, so that no earlier answer is reused.
            const std::string utf8 = std::to_string(run) + text;
            const std::string cp932 = Utf8ToCp932(utf8);
            start = Clock::now();
            GetFirstReverseConversion(window, cp932.c_str(), candidate);
            best = std::min(best, Seconds(start));
            bestMecab = std::min(bestMecab, MecabCommand(utf8, dicdir));
        }
        std::printf("%8zu B %14.2f %14.2f %8.2f\n", text.size(), best * 1e3, bestMecab * 1e3,
                    best / bestMecab);
    }
    return 0;
}
