// A drop of one big Shift_JIS file and of one big UTF-8 file through AppendTextFile, against the
// iconv command on the same file in the same run: wall time, and peak memory of a child process
// per run (its maximum resident set, as getrusage reports it).
//
//   drop_bench [--size MB] [--source UTF8_TEXT_FILE] [--dir DIR] [--runs N] [--keep]
//
// The files are made in DIR (default /tmp) from a Japanese text repeated to the size (default
// 100 MB): by default the Japanese Vim tutorial when the machine has it, else a built-in passage.
// The Shift_JIS file has CR LF line ends, as files from Windows machines do; the UTF-8 file LF.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/text_file.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kBuiltInText[] =
    "週末は家族と一緒に山へ出かけて、川のそばでお弁当を食べました。\n"
    "今日は良い天気ですね。駅前の本屋で日本語の教科書を二冊買いました。\n"
    "明日の朝、七時半に東京駅で待ち合わせましょう。新幹線の切符はもう予約してあります。\n"
    "ひらがなとカタカナを覚えたら、次は簡単な漢字を少しずつ練習してください。\n";

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
    bool ok = false;
};

// Runs fn in a child process; its wall time as seen from here, and its peak resident memory.
template <typename Fn>
Run InChild(Fn fn) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) _exit(fn() ? 0 : 1);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return {};
    Run r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.maxRssKb = ru.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

Run Iconv(const char* from, const char* to, const std::string& path) {
    return InChild([&] {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("iconv", "iconv", "-f", from, "-t", to, path.c_str(), static_cast<char*>(nullptr));
        return false;
    });
}

Run Append(const std::string& path, std::size_t expectedMin) {
    return InChild([&] {
        std::string queue;
        const TextAppendResult r = AppendTextFile(queue, path.c_str());
        return r.ok && queue.size() >= expectedMin;
    });
}

// Writes unit to path again and again up to size bytes (whole units), without holding the file.
long long WriteRepeated(const std::string& path, const std::string& unit, long long size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    long long written = 0;
    while (written + static_cast<long long>(unit.size()) <= size) {
        out.write(unit.data(), static_cast<std::streamsize>(unit.size()));
        written += static_cast<long long>(unit.size());
    }
    return out ? written : -1;
}

Run Best(std::vector<Run> runs) {
    Run best = runs.front();
    for (const Run& r : runs) {
        if (r.seconds < best.seconds) best.seconds = r.seconds;
        best.maxRssKb = std::max(best.maxRssKb, r.maxRssKb);
        best.ok = best.ok && r.ok;
    }
    return best;
}

template <typename Fn>
Run Repeat(int n, Fn fn) {
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) runs.push_back(fn());
    return Best(runs);
}

void Print(const char* what, const Run& r, long long fileSize) {
    std::printf("  %-36s %7.3f s  peak %8.1f MB (%.2f x file)%s\n", what, r.seconds,
                static_cast<double>(r.maxRssKb) / 1024.0,
                static_cast<double>(r.maxRssKb) * 1024.0 / static_cast<double>(fileSize),
                r.ok ? "" : "  FAILED");
}

struct CaseResult {
    Run iconv, drop;
};

// Times iconv from -> to on the file and then AppendTextFile on it, and prints both.
CaseResult MeasureCase(const char* name, const std::string& path, long long size, const char* from,
                       const char* to, double queueShare, int runs) {
    std::printf("%s file, %.1f MB (%s)\n", name, static_cast<double>(size) / 1048576.0,
                path.c_str());
    const auto minQueue = static_cast<std::size_t>(static_cast<double>(size) * queueShare * 0.99);
    CaseResult r;
    r.iconv = Repeat(runs, [&] { return Iconv(from, to, path); });
    r.drop = Repeat(runs, [&] { return Append(path, minQueue); });
    const std::string command = std::string("iconv -f ") + from + " -t " + to;
    Print(command.c_str(), r.iconv, size);
    Print("AppendTextFile", r.drop, size);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    long long sizeMb = 100;
    std::string source = "/usr/share/vim/vim90/tutor/tutor.ja.utf-8";
    std::string dir = "/tmp";
    int runs = 3;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            sizeMb = std::atoll(argv[++i]);
        else if (a == "--source" && i + 1 < argc)
            source = argv[++i];
        else if (a == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep")
            keep = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--size MB] [--source FILE] [--dir DIR] [--runs N] [--keep]\n",
                         argv[0]);
            return 2;
        }
    }

    std::string utf8;
    {
        std::ifstream in(source, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        utf8 = in ? ss.str() : std::string();
    }
    if (utf8.empty()) {
        source = "built-in passage";
        utf8 = kBuiltInText;
    }
    std::string sjis;
    for (const char c : Utf8ToCp932(utf8)) {
        if (c == '\n') sjis += '\r';
        sjis += c;
    }

    const long long size = sizeMb * 1024 * 1024;
    const std::string sjisPath = dir + "/sorone_drop_bench_sjis.txt";
    const std::string utf8Path = dir + "/sorone_drop_bench_utf8.txt";
    const long long sjisSize = WriteRepeated(sjisPath, sjis, size);
    const long long utf8Size = WriteRepeated(utf8Path, utf8, size);
    if (sjisSize <= 0 || utf8Size <= 0) {
        std::fprintf(stderr, "cannot write the files in %s\n", dir.c_str());
        return 1;
    }
    // The share of a file's bytes that the queue must hold at least: the text without its CRs,
    // as CP932.
    const double sjisShare =
        static_cast<double>(sjis.size() - std::count(sjis.begin(), sjis.end(), '\r')) /
        static_cast<double>(sjis.size());
    const double utf8Share =
        static_cast<double>(Utf8ToCp932(utf8).size()) / static_cast<double>(utf8.size());
    utf8.clear();
    utf8.shrink_to_fit();
    sjis.clear();
    sjis.shrink_to_fit();

    std::printf("source: %s; best of %d runs; peak = maximum resident set of the child\n",
                source.c_str(), runs);
    Iconv("CP932", "UTF-8", sjisPath);  // brings both files into the page cache
    Iconv("UTF-8", "CP932", utf8Path);

    const CaseResult sjisCase =
        MeasureCase("Shift_JIS", sjisPath, sjisSize, "CP932", "UTF-8", sjisShare, runs);
    std::printf("  time ratio %.2f\n", sjisCase.drop.seconds / sjisCase.iconv.seconds);
    const CaseResult utf8Case =
        MeasureCase("UTF-8", utf8Path, utf8Size, "UTF-8", "CP932", utf8Share, runs);
    std::printf(
        "  time ratio %.2f (to iconv -f UTF-8 -t CP932 of this file), %.2f (to iconv -f "
        "CP932 -t UTF-8 of the Shift_JIS file)\n",
        utf8Case.drop.seconds / utf8Case.iconv.seconds,
        utf8Case.drop.seconds / sjisCase.iconv.seconds);

    if (!keep) {
        unlink(sjisPath.c_str());
        unlink(utf8Path.c_str());
    }
    return sjisCase.drop.ok && utf8Case.drop.ok ? 0 : 1;
}
