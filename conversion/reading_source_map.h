#pragma once
// From a reading back to the words it was made from: the reverse conversion's segments say which
// bytes of the reading each word of the source gave, so that whoever voices the reading can tell
// which word of the source is being voiced.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "conversion/reading_segments.h"

// A range of bytes of the source text.
struct SourceRange {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool operator==(const SourceRange&) const = default;
};

class ReadingSourceMap {
public:
    // Maps nothing.
    ReadingSourceMap() = default;
    // The map of reading, made from segments (reading_segments.h) whose readings joined are
    // reading; where they are not exactly reading, the map is empty and maps nothing.
    ReadingSourceMap(const std::vector<ReadingSegment>& segments, std::string_view reading);

    bool IsEmpty() const { return m_words.empty(); }

    // The source words whose readings hold the bytes [offset, offset + width) of the reading, as
    // one range from the first word's start to the last one's end (a mora whose bytes two words
    // gave gets both). Nothing when width is 0 or a byte lies past the end of the reading.
    std::optional<SourceRange> SourceOf(std::size_t offset, std::size_t width) const;

private:
    struct Word {
        std::size_t readingEnd;  // one past the last byte of the reading this word gave
        SourceRange source;
    };
    // The index of the word that gave reading byte at; at is inside the reading.
    std::size_t WordAt(std::size_t at) const;

    std::vector<Word> m_words;  // in reading order, each with a reading of at least one byte
};
