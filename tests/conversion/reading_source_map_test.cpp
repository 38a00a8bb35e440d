// From bytes of a reading back to the source words that gave them.
#include "conversion/reading_source_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The source "ABCD": A reads "aa", B "b", C gives nothing, D "dd"; the reading is "aabdd".
std::vector<ReadingSegment> Segments() {
    return {{0, 1, "aa", false}, {1, 1, "b", true}, {2, 1, "", false}, {3, 1, "dd", false}};
}

struct LookUp {
    std::size_t offset, width;
    std::optional<SourceRange> source;
};

TEST(ReadingSourceMap, BytesOfTheReadingGiveTheirWords) {
    const ReadingSourceMap map(Segments(), "aabdd");
    ASSERT_FALSE(map.IsEmpty());
    const LookUp cases[] = {
        {0, 1, SourceRange{0, 1}},
        {1, 1, SourceRange{0, 1}},  // both bytes of A's reading
        {0, 2, SourceRange{0, 1}},
        {2, 1, SourceRange{1, 1}},
        {1, 2, SourceRange{0, 2}},  // a mora across two words: both
        {3, 1, SourceRange{3, 1}},  // C gave nothing: the byte after B's is D's
        {2, 2, SourceRange{1, 3}},  // from B to D, C between them included
        {4, 1, SourceRange{3, 1}},
        {4, 2, std::nullopt},  // past the end
        {5, 1, std::nullopt},
        {0, 0, std::nullopt},
        {static_cast<std::size_t>(-1), 2, std::nullopt},  // an offset that wraps
    };
    for (const LookUp& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.width);
        EXPECT_EQ(map.SourceOf(c.offset, c.width), c.source);
    }
}

TEST(ReadingSourceMap, MapsNothingWhereTheReadingsAreNotTheText) {
    for (const char* reading : {"aabd", "aabddx", "abbdd", ""}) {
        SCOPED_TRACE(reading);
        const ReadingSourceMap map(Segments(), reading);
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.SourceOf(0, 1), std::nullopt);
    }
    EXPECT_TRUE(ReadingSourceMap({}, "").IsEmpty());
    EXPECT_EQ(ReadingSourceMap().SourceOf(0, 1), std::nullopt);
}

}  // namespace
