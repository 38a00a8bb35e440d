// From the reader's queue to the characters of the text box, without any window.
#include "ui/box_text_map.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"

namespace {

std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

// The conversion of shown, a single line, cut into segments (null for none).
std::shared_ptr<ReverseConversionSegments> Source(const std::string& shown,
                                                  const std::vector<ReadingSegment>* segments) {
    if (!segments) return nullptr;
    return std::make_shared<ReverseConversionSegments>(
        shown, [segments](LPCSTR, std::vector<ReadingSegment>& out) {
            out = *segments;
            return true;
        });
}

struct Step {
    std::ptrdiff_t pos;
    int width;
    std::optional<BoxRange> range;
};

// The box shows the queue: each character's bytes map to it, surrogate pairs and a combining
// mark (read as one CP932 character) whole; bytes past the box's text map to nothing.
TEST(BoxTextMap, TheBoxShowingTheQueueMapsEachCharacter) {
    const QString box = QStringLiteral("😀か\u3099a");  // が as か and a combining mark
    const std::string shown = Sjis("😀か\u3099a");
    ASSERT_EQ(shown, "?" + Sjis("が") + "a");
    BoxTextMap map(box, shown, shown, nullptr);
    ASSERT_FALSE(map.IsEmpty());
    const Step steps[] = {
        {0, 1, BoxRange{0, 2}},
        {1, 2, BoxRange{2, 4}},
        {3, 1, BoxRange{4, 5}},
        // A dropped file's text, appended to the queue later.
        {4, 2, std::nullopt},
        {-1, 1, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.pos);
        EXPECT_EQ(map.RangeOf(shown, s.pos, s.width), s.range);
    }
}

// The box shows the source with kanji: the queue's bytes map to the word they were read from.
TEST(BoxTextMap, TheBoxShowingTheSourceMapsEachMoraToItsWord) {
    const QString box = QStringLiteral("今日は");
    const std::string shown = Sjis("今日は");
    const std::string queue = Sjis("きょうは");
    const std::vector<ReadingSegment> segments = {{0, 4, Sjis("きょう"), false},
                                                  {4, 2, Sjis("は"), true}};
    BoxTextMap map(box, shown, queue, Source(shown, &segments));
    ASSERT_FALSE(map.IsEmpty());
    EXPECT_EQ(map.RangeOf(queue, 0, 2), (BoxRange{0, 2}));  // き: 今日
    EXPECT_EQ(map.RangeOf(queue, 4, 2), (BoxRange{0, 2}));  // う: 今日
    EXPECT_EQ(map.RangeOf(queue, 6, 2), (BoxRange{2, 3}));  // は
    EXPECT_EQ(map.RangeOf(queue, 8, 2), std::nullopt);
}

// Maps nothing where the box does not show what was read.
TEST(BoxTextMap, NothingIsMappedWhereTheBoxShowsSomethingElse) {
    const std::vector<ReadingSegment> segments = {{0, 4, Sjis("にほん"), false}};
    const struct {
        const char* name;
        QString box;
        std::string shown, queue;
        const std::vector<ReadingSegment>* segments;
    } cases[] = {
        {"box edited since", QStringLiteral("日本x"), Sjis("日本"), Sjis("にほん"), &segments},
        {"no segments", QStringLiteral("日本"), Sjis("日本"), Sjis("にほん"), nullptr},
        {"segments of another reading", QStringLiteral("日本"), Sjis("日本"), Sjis("にっぽん"),
         &segments},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxTextMap map(c.box, c.shown, c.queue, Source(c.shown, c.segments));
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.RangeOf(c.queue, 0, 2), std::nullopt);
    }
    EXPECT_TRUE(BoxTextMap().IsEmpty());
}

}  // namespace
