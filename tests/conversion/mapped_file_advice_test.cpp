// Random-read advice for the mappings of the files in a folder: only mappings of that folder's
// files are advised (not those of a folder whose name merely starts the same), a path through a
// symbolic link finds them, and the kernel's own account of the mapping (smaps' "rr" flag)
// shows the advice.

#include "conversion/mapped_file_advice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/conversion/temp_folder.h"

namespace {

constexpr std::size_t kBytes = 3 * 4096;

// A file of kBytes mapped read-only for the object's lifetime.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        std::ofstream(path, std::ios::binary) << std::string(kBytes, 'x');
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            m_map = ::mmap(nullptr, kBytes, PROT_READ, MAP_SHARED, fd, 0);
            ::close(fd);
        }
        EXPECT_NE(MAP_FAILED, m_map) << path;
    }
    ~MappedFile() {
        if (m_map != MAP_FAILED) ::munmap(m_map, kBytes);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Whether the kernel lists the mapping as advised for random reads.
    bool AdvisedRandom() const {
        std::ifstream smaps("/proc/self/smaps");
        std::ostringstream start;
        start << std::hex << reinterpret_cast<std::uintptr_t>(m_map) << '-';
        std::string line;
        bool inMapping = false;
        while (std::getline(smaps, line)) {
            // A mapping's first line is "start-end perms ..."; its fields are "Name: value".
            if (!line.substr(0, line.find(' ')).ends_with(':'))
                inMapping = line.starts_with(start.str());
            else if (inMapping && line.starts_with("VmFlags:"))
                return (line + " ").find(" rr ") != std::string::npos;
        }
        return false;
    }

private:
    void* m_map = MAP_FAILED;
};

TEST(MappedFileAdvice, AdvisesTheFolder_sMappingsOnly) {
    TempFolder temp("sorone-advice");
    const std::string dir = temp.Path() + "/dic";
    const std::string sibling = temp.Path() + "/dic2";  // starts like dir: not inside it
    std::filesystem::create_directories(dir + "/sub");
    std::filesystem::create_directory(sibling);
    std::filesystem::create_directory_symlink(dir, temp.Path() + "/link");

    MappedFile inside(dir + "/matrix.bin");
    MappedFile below(dir + "/sub/sys.dic");
    MappedFile outside(sibling + "/matrix.bin");
    ASSERT_FALSE(inside.AdvisedRandom());

    EXPECT_EQ(2, AdviseRandomReads(temp.Path() + "/link"));
    EXPECT_TRUE(inside.AdvisedRandom());
    EXPECT_TRUE(below.AdvisedRandom());
    EXPECT_FALSE(outside.AdvisedRandom());

    EXPECT_EQ(2, AdviseRandomReads(dir + "/"));
}

TEST(MappedFileAdvice, NoMappingsOrNoFolderAdvisesNothing) {
    TempFolder temp("sorone-advice");
    EXPECT_EQ(0, AdviseRandomReads(temp.Path()));
    EXPECT_EQ(0, AdviseRandomReads(temp.Path() + "/missing"));
    EXPECT_EQ(0, AdviseRandomReads(""));
}

}  // namespace
