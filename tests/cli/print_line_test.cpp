// A line longer than INT_MAX bytes reaches the stream whole. The text is one 1 MiB file of "a"
// mapped over and over, so that 2 GiB of it take 1 MiB of memory; a NUL ends it.

#include "cli/print_line.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kChunks = 2049;  // 2 GiB and 1 MiB

// What a stream was given: how many bytes, and whether they were "a"s and then one line feed.
struct Received {
    std::size_t bytes = 0;
    bool onlyAs = true;
    bool endsInLineFeed = false;
};

ssize_t Receive(void* cookie, const char* data, std::size_t size) {
    auto* r = static_cast<Received*>(cookie);
    for (std::size_t i = 0; i < size; ++i) {
        if (r->endsInLineFeed || (data[i] != 'a' && data[i] != '\n')) r->onlyAs = false;
        r->endsInLineFeed = data[i] == '\n';
    }
    r->bytes += size;
    return static_cast<ssize_t>(size);
}

TEST(PrintLine, WritesALinePast2GiBWhole) {
    const int fd = memfd_create("print_line_test", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kChunk)), 0);
    void* one = mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(one, MAP_FAILED);
    std::memset(one, 'a', kChunk);
    munmap(one, kChunk);
    // The chunks, and a page after them whose first byte is the NUL at the text's end.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t mapped = kChunks * kChunk + page;
    char* base = static_cast<char*>(
        mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
    ASSERT_NE(base, MAP_FAILED);
    for (std::size_t i = 0; i < kChunks; ++i)
        ASSERT_NE(mmap(base + i * kChunk, kChunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0),
                  MAP_FAILED);
    close(fd);
    const std::string_view text(base, kChunks * kChunk);

    Received received;
    std::FILE* out = fopencookie(&received, "w", {nullptr, Receive, nullptr, nullptr});
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(PrintLine(out, text));
    EXPECT_EQ(std::fclose(out), 0);
    EXPECT_EQ(received.bytes, text.size() + 1);
    EXPECT_TRUE(received.onlyAs);
    EXPECT_TRUE(received.endsInLineFeed);
    munmap(base, mapped);
}

}  // namespace
