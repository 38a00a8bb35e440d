/*
 * Measures what a folder's files hold in the page cache, moves them in or out of it through the
 * vmtouch command, and reads this process's own disk and CPU counters. A cold or warm run first
 * evicts or touches the folder, then counts resident bytes before and after a child process and
 * takes the difference.
 */
#include "bench/page_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "conversion/kana_reading.h"

std::uint64_t ResidentBytes(const std::string& dir) {
    std::uint64_t bytes = 0;
    const long page = sysconf(_SC_PAGESIZE);
    std::error_code error;
    // A folder that can't be opened gives an empty loop, so the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
        const int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            const auto size = static_cast<std::size_t>(st.st_size);
            void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
            if (map != MAP_FAILED) {
                // mincore fills one byte per page, so the size rounds up: 10000 bytes with
                // 4096-byte pages need 3 entries, and count as up to 12288.
                std::vector<unsigned char> in((size + page - 1) / page);
                if (mincore(map, size, in.data()) == 0)
                    for (const unsigned char c : in) bytes += (c & 1) ? page : 0;
                munmap(map, size);
            }
        }
        close(fd);
    }
    return bytes;
}

bool EvictOrTouch(const std::string& dir, bool touch) {
    // The glob stays outside the quotes so that the shell expands it.
    const std::string command =
        std::string("vmtouch -q ") + (touch ? "-t" : "-e") + " '" + dir + "'/* 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

std::string DictionaryFolder(const char* forced) {
    // The setting outlasts this call, and child processes started later inherit it.
    setenv("SORONE_DICTIONARY", forced, 1);
    const std::vector<KanaReadingEngine::Options> choices = KanaReadingEngine::DefaultChoices();
    return choices.empty() ? std::string() : choices.front().dictionaryDir;
}

long long ProcessReadBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "read_bytes:") return value;
    return -1;
}

double ProcessCpuSeconds() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // User plus system time of all the process's threads, a warm-up thread included.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
