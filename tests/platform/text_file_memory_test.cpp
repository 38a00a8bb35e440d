// Appending a dropped file when memory runs out. Every allocation of this program passes through
// the operator new below, which refuses large blocks while a test asks it to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <string_view>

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

TEST(StreamTextFileMemory, AFileIsHandedOnWithoutBlocksOfItsSize) {
    // 4 MiB of UTF-8 text, read twice (once to find that it is UTF-8 to its end), where no
    // block of 1 MiB can be had: what comes in the pieces is the whole text.
    const std::string path = ::testing::TempDir() + "/sorone_streamed.txt";
    const std::string line = "かなカナ kana\n";
    std::string text;
    while (text.size() < (4u << 20)) text += line;
    std::ofstream(path, std::ios::binary) << text;
    std::string expected;
    ASSERT_TRUE(AppendTextFile(expected, path.c_str()).ok);

    std::string got;  // grows past 1 MiB outside the refusal below
    got.reserve(expected.size());
    g_refuseFrom = 1u << 20;
    const TextAppendResult r =
        StreamTextFile(path.c_str(), [&got](std::string_view piece) { got += piece; });
    g_refuseFrom = 0;
    EXPECT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(got == expected) << got.size() << " bytes, not " << expected.size();
    std::filesystem::remove(path);
}

}  // namespace
