// Drop handles: the count, each path by index, and the 260-byte limit of the path buffer.

#include "platform/drop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class DropHandle {
public:
    explicit DropHandle(std::vector<std::string> paths) : m_h(CreateDropHandle(std::move(paths))) {}
    ~DropHandle() { DragFinish(m_h); }
    DropHandle(const DropHandle&) = delete;
    DropHandle& operator=(const DropHandle&) = delete;
    HDROP get() const { return m_h; }

private:
    HDROP m_h;
};

// The path that DragQueryFileA copies into a MAX_PATH buffer, with its return value; the
// buffer's bytes are kept whole to see what was written.
struct Fetched {
    UINT ret;
    std::string buffer;
};

Fetched Fetch(HDROP h, UINT i) {
    char buf[MAX_PATH + 8];
    std::memset(buf, '#', sizeof buf);
    const UINT ret = DragQueryFileA(h, i, buf, MAX_PATH);
    return {ret, std::string(buf, sizeof buf)};
}

TEST(DragQueryFileA, CountThenEachPathInOrder) {
    const std::vector<std::string> paths = {"/home/u/a.txt", "/home/u/dir with space/b.txt",
                                            "/tmp/\x82\xa0\xff\n.txt"};
    DropHandle h(paths);
    EXPECT_EQ(DragQueryFileA(h.get(), 0xFFFFFFFF, nullptr, 0), 3u);
    for (UINT i = 0; i < paths.size(); ++i) {
        const Fetched f = Fetch(h.get(), i);
        EXPECT_EQ(f.ret, paths[i].size());
        EXPECT_EQ(f.buffer.substr(0, paths[i].size() + 1), paths[i] + std::string(1, '\0'));
        EXPECT_EQ(DragQueryFileA(h.get(), i, nullptr, 0), paths[i].size());
    }
}

TEST(DragQueryFileA, PathOf259BytesFitsAnd260IsSkippedWhole) {
    const std::string fits = "/" + std::string(258, 'a');
    const std::string tooLong = "/" + std::string(259, 'b');
    DropHandle h({fits, tooLong});
    const Fetched a = Fetch(h.get(), 0);
    EXPECT_EQ(a.ret, 259u);
    EXPECT_EQ(a.buffer.substr(0, 260), fits + std::string(1, '\0'));
    const Fetched b = Fetch(h.get(), 1);
    EXPECT_EQ(b.ret, 0u);
    EXPECT_EQ(b.buffer, std::string(MAX_PATH + 8, '#')) << "a path that does not fit is not cut";
    // Its length can still be asked for.
    EXPECT_EQ(DragQueryFileA(h.get(), 1, nullptr, 0), 260u);
}

TEST(DragQueryFileA, IndexPastTheEndAndEmptyDrop) {
    DropHandle h({"/a"});
    const Fetched f = Fetch(h.get(), 1);
    EXPECT_EQ(f.ret, 0u);
    EXPECT_EQ(f.buffer, std::string(MAX_PATH + 8, '#'));
    DropHandle none({});
    EXPECT_EQ(DragQueryFileA(none.get(), 0xFFFFFFFF, nullptr, 0), 0u);
    EXPECT_EQ(Fetch(none.get(), 0).ret, 0u);
    EXPECT_EQ(DragQueryFileA(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
}

}  // namespace
