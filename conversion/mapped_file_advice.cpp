#include "conversion/mapped_file_advice.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

int AdviseRandomReads(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    if (error) return 0;
    const std::string prefix = canonical.string() + (canonical.string().ends_with('/') ? "" : "/");
    std::ifstream maps("/proc/self/maps");
    int advised = 0;
    std::string line;
    // Each line: "start-end perms offset dev inode path"; the path is the rest of the line.
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode;
        if (!(fields >> range >> perms >> offset >> device >> inode)) continue;
        const std::size_t at = line.find('/', static_cast<std::size_t>(fields.tellg()));
        if (at == std::string::npos || line.compare(at, prefix.size(), prefix) != 0) continue;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) continue;
        const std::uintptr_t start = std::strtoull(range.c_str(), nullptr, 16);
        const std::uintptr_t end = std::strtoull(range.c_str() + dash + 1, nullptr, 16);
        if (end > start && ::madvise(reinterpret_cast<void*>(start), end - start, MADV_RANDOM) == 0)
            ++advised;
    }
    return advised;
}
