// Appending a dropped file when memory runs out. Every allocation of this program passes through
// the operator new below, which refuses large blocks while a test asks it to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "platform/text_file.h"

namespace {
// Allocations of this many bytes or more fail; 0 lets everything through.
std::size_t g_refuseFrom = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (g_refuseFrom != 0 && size >= g_refuseFrom) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(AppendTextFileMemory, RunningOutKeepsWhatWasAppendedAndLeavesTheQueueUsable) {
    const std::string dir = ::testing::TempDir();
    const std::string big = dir + "/sorone_big.txt", small = dir + "/sorone_small.txt";
    const std::string line = "0123456789abcdefghijklmnopqrstuvwxyz\n";
    std::string text;
    while (text.size() < (4u << 20)) text += line;
    std::ofstream(big, std::ios::binary) << text;
    std::ofstream(small, std::ios::binary) << "small";

    std::string queue = "Q";
    g_refuseFrom = 1u << 20;  // the queue cannot grow past 1 MiB
    const TextAppendResult r = AppendTextFile(queue, big.c_str());
    g_refuseFrom = 0;
    const TextAppendResult next = AppendTextFile(queue, small.c_str());

    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason, nullptr);
    // What was appended before memory ran out is the start of the file, whole.
    ASSERT_GT(queue.size(), 1u + 5u);
    const std::string kept = queue.substr(1, queue.size() - 1 - 5);
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), text.size());
    EXPECT_EQ(queue.substr(0, 1), "Q");
    EXPECT_TRUE(text.compare(0, kept.size(), kept) == 0);
    EXPECT_TRUE(next.ok);
    EXPECT_EQ(queue.substr(queue.size() - 5), "small");
    std::filesystem::remove(big);
    std::filesystem::remove(small);
}

}  // namespace
