/*
 * Looks for a marker file holding the token, from the executable's folder upward, and returns the
 * first folder that has it. RunningBuildTree gets the path from /proc/self/exe, BuildTreeOf walks
 * the folders and FileHolds checks each one. A marker that cannot be read counts as no match, and
 * the walk goes on.
 */
#include "conversion/build_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#ifndef SORONE_BUILD_TREE_TOKEN
#define SORONE_BUILD_TREE_TOKEN ""
#endif

namespace {

// Whether the regular file at path holds exactly token, or token and one line end.
bool FileHolds(const std::string& path, std::string_view token) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    std::array<char, 128> buffer{};
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    // A full buffer may be only the start of a longer file, so it is no match.
    if (n < 0 || static_cast<std::size_t>(n) == buffer.size()) return false;
    std::string_view content(buffer.data(), static_cast<std::size_t>(n));
    if (content.ends_with('\n')) content.remove_suffix(1);
    return content == token;
}

}  // namespace

std::optional<std::string> BuildTreeOf(std::string_view executable, std::string_view token) {
    if (token.empty() || !executable.starts_with('/')) return {};
    // For /a/b/prog the folders tried are /a/b, /a and the empty string, which stands for the root
    // and is returned as "/".
    std::string_view folder = executable.substr(0, executable.rfind('/'));
    while (true) {
        const std::string marker = std::string(folder) + "/" + std::string(kBuildTreeMarker);
        if (FileHolds(marker, token)) return std::string(folder.empty() ? "/" : folder);
        if (folder.empty()) return {};
        folder = folder.substr(0, folder.rfind('/'));
    }
}

std::optional<std::string> RunningBuildTree() {
    std::array<char, 4096> path{};
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a full buffer is refused.
    if (n <= 0 || static_cast<std::size_t>(n) == path.size()) return {};
    return BuildTreeOf(std::string_view(path.data(), static_cast<std::size_t>(n)),
                       SORONE_BUILD_TREE_TOKEN);
}
