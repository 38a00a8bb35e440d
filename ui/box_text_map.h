#pragma once
// From the reader's queue back to the text box: which characters of the box a clip voices, so
// that the box can mark them. Without widgets: the box's text is a string here.
//
// The box shows either the text being read (write-back on, or a text that needed no conversion)
// and then the queue's bytes map to the characters they were made from, or the original text
// with its kanji, and then they map to the word of the conversion they were read from.

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/reading_segments.h"
#include "conversion/reading_source_map.h"

// A range of the box's text in UTF-16 units: [from, to).
struct BoxRange {
    int from = 0;
    int to = 0;
    bool operator==(const BoxRange&) const = default;
};

class BoxTextMap {
public:
    // Maps nothing.
    BoxTextMap() = default;
    // The box shows box, which the box's data exchange gives as shown (CP932); the queue is
    // queue; segments are those of shown's conversion, or null where there are none. Maps
    // nothing when box is not what shown was made from, or when the box shows neither the queue
    // nor a text whose segments give the queue.
    BoxTextMap(const QString& box, const std::string& shown, const std::string& queue,
               const std::vector<ReadingSegment>* segments);

    bool IsEmpty() const { return m_shows == Shows::Nothing; }
    // The box's text this map was made for.
    const QString& Text() const { return m_text; }

    // The characters of the box that voice the queue's bytes [nPos, nPos + nWidth), or nothing
    // (bytes past the box's text, as a dropped file's appended to the queue).
    std::optional<BoxRange> RangeOf(std::ptrdiff_t nPos, int nWidth) const;

private:
    enum class Shows { Nothing, Queue, Source };
    // The box's characters that its CP932 bytes [nStart, nEnd) came from.
    std::optional<BoxRange> RangeOfBytes(std::size_t nStart, std::size_t nEnd) const;

    Shows m_shows = Shows::Nothing;
    QString m_text;
    // Per CP932 byte of the box's text: the UTF-16 range of the characters it was made from.
    std::vector<std::pair<int, int>> m_byteRanges;
    ReadingSourceMap m_words;  // with Shows::Source: queue bytes to source words
};
