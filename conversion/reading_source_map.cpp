#include "conversion/reading_source_map.h"

#include <algorithm>

ReadingSourceMap::ReadingSourceMap(const std::vector<ReadingSegment>& segments,
                                   std::string_view reading) {
    std::size_t at = 0;
    for (const ReadingSegment& segment : segments) {
        if (reading.substr(at, segment.reading.size()) != segment.reading) {
            m_words.clear();
            return;
        }
        at += segment.reading.size();
        // A word that gave no reading is never voiced.
        if (!segment.reading.empty())
            m_words.push_back({at, {segment.sourceOffset, segment.sourceLength}});
    }
    if (at != reading.size()) m_words.clear();
}

std::size_t ReadingSourceMap::WordAt(std::size_t at) const {
    const auto it = std::upper_bound(m_words.begin(), m_words.end(), at,
                                     [](std::size_t a, const Word& w) { return a < w.readingEnd; });
    return static_cast<std::size_t>(it - m_words.begin());
}

std::optional<SourceRange> ReadingSourceMap::SourceOf(std::size_t offset, std::size_t width) const {
    if (width == 0 || m_words.empty()) return std::nullopt;
    const std::size_t last = offset + width - 1;
    if (last < offset || last >= m_words.back().readingEnd) return std::nullopt;
    const SourceRange& first = m_words[WordAt(offset)].source;
    const SourceRange& end = m_words[WordAt(last)].source;
    return SourceRange{first.offset, end.offset + end.length - first.offset};
}
