// A queue longer than 2 GiB: its length and the reader's position do not wrap. The queue's
// memory is left unwritten but for its last bytes (resize_and_overwrite), so the test takes
// address space, not 2 GiB of memory.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "reading/reader.h"
#include "tests/reading/recording_host.h"

namespace {

constexpr std::size_t kPast2GiB = (std::size_t{1} << 31) + 4;

TEST(LongQueue, ReaderVoicesTheEndOfAQueuePast2GiB) {
    CString queue;
    // The last four bytes are かな (CP932); the bytes before them are never read.
    queue.str().resize_and_overwrite(kPast2GiB, [](char* p, std::size_t n) {
        std::memcpy(p + n - 4, "\x82\xa9\x82\xc8", 4);
        return n;
    });
    ASSERT_EQ(queue.GetLength(), static_cast<std::ptrdiff_t>(kPast2GiB));
    EXPECT_EQ(queue[queue.GetLength() - 2], '\x82');

    std::ptrdiff_t pos = static_cast<std::ptrdiff_t>(kPast2GiB - 4);
    RecordingHost host;
    for (int tick = 0; tick < 4 && host.timer; ++tick) ReaderTick(TIMER_READ, queue, pos, host);
    EXPECT_EQ(host.clips, (std::vector<int>{5, 20}));
    EXPECT_FALSE(host.timer);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(pos, 0);
}

}  // namespace
