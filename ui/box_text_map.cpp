/*
 * Leads bytes of the reading queue back to UTF-16 ranges of the box's text. The constructor
 * records which characters each CP932 byte of the box came from, and decides whether the box shows
 * the queue itself or its source. RangeOf then uses queue offsets directly, or first turns them
 * into a source word through the map of one line, which it keeps between calls. RangeOfBytes does
 * the last step in both cases.
 */
#include "ui/box_text_map.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"

namespace {

// Where each CP932 byte of text came from in text: the UTF-16 range of its segment (see
// Utf8ToCp932). Sets cp932 to text's CP932.
std::vector<std::pair<int, int>> BoxRangeOfBytes(const QString& text, std::string& cp932) {
    const std::string utf8 = text.toStdString();
    std::vector<std::size_t> sourceOffsets;
    cp932 = Utf8ToCp932(utf8, sourceOffsets);
    // The UTF-16 index of each UTF-8 offset that starts a character, and of the end.
    std::vector<int> indexAt(utf8.size() + 1, -1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    int index = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        indexAt[i] = index;
        const std::size_t len =
            std::max<std::size_t>(Utf8SequenceLength(bytes + i, utf8.size() - i), 1);
        index += len == 4 ? 2 : 1;  // beyond the Basic Multilingual Plane: a surrogate pair
        i += len;
    }
    indexAt[utf8.size()] = index;
    std::vector<std::pair<int, int>> ranges(cp932.size());
    std::size_t segmentEnd = utf8.size();
    // Goes backwards because a segment ends where the next one starts. For "aあ" the source offsets
    // are 0, 1, 1 and the UTF-8 length is 4: both bytes of あ get {1, 2}, then segmentEnd drops to
    // 1 and a gets {0, 1}.
    for (std::size_t b = cp932.size(); b-- > 0;) {
        if (b + 1 < cp932.size() && sourceOffsets[b + 1] != sourceOffsets[b])
            segmentEnd = sourceOffsets[b + 1];
        ranges[b] = {indexAt[sourceOffsets[b]], indexAt[segmentEnd]};
    }
    return ranges;
}

}  // namespace

BoxTextMap::BoxTextMap(const QString& box, const std::string& shown, const std::string& queue,
                       std::shared_ptr<ReverseConversionSegments> source) {
    std::string cp932;
    m_byteRanges = BoxRangeOfBytes(box, cp932);
    // Returning early leaves m_shows at Nothing and m_text empty, which IsEmpty reports.
    if (cp932 != shown) return;
    if (shown == queue) {
        m_shows = Shows::Queue;
    } else {
        if (!source || !source->LineAt(queue, 0)) return;
        m_source = std::move(source);
        m_shows = Shows::Source;
    }
    m_text = box;
}

std::optional<BoxRange> BoxTextMap::RangeOf(std::string_view queue, std::ptrdiff_t nPos,
                                            int nWidth) {
    if (m_shows == Shows::Nothing || nPos < 0 || nWidth <= 0) return std::nullopt;
    const auto start = static_cast<std::size_t>(nPos);
    const auto width = static_cast<std::size_t>(nWidth);
    if (m_shows == Shows::Queue) return RangeOfBytes(start, start + width);
    // Both bounds start at 0, so the first call fetches a line. They are cleared before the lookup
    // so that a failed one leaves no stale words and the next call looks again.
    if (start < m_nLineStart || start >= m_nLineEnd) {
        m_words = ReadingSourceMap();
        m_nLineStart = m_nLineEnd = 0;
        const ReverseConversionSegments::Line* line = m_source->LineAt(queue, start);
        if (!line) return std::nullopt;
        m_nLineStart = line->readingOffset;
        m_nLineEnd = line->readingOffset + line->readingLength;
        m_words =
            ReadingSourceMap(line->segments, queue.substr(m_nLineStart, m_nLineEnd - m_nLineStart));
    }
    // The word map counts from the line's start, so with a line at queue bytes 10 to 18, position
    // 12 asks for offset 2; the word it gives is in bytes of the whole box text.
    if (const auto word = m_words.SourceOf(start - m_nLineStart, width))
        return RangeOfBytes(word->offset, word->offset + word->length);
    return std::nullopt;
}

std::optional<BoxRange> BoxTextMap::RangeOfBytes(std::size_t nStart, std::size_t nEnd) const {
    // Each byte carries its full range, so one byte of a two-byte character still gives the whole
    // character.
    if (nStart >= nEnd || nEnd > m_byteRanges.size()) return std::nullopt;
    return BoxRange{m_byteRanges[nStart].first, m_byteRanges[nEnd - 1].second};
}
