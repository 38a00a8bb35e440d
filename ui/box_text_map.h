#pragma once
// From the reader's queue back to the text box: which characters of the box a clip voices, so
// that the box can mark them. Without widgets: the box's text is a string here.
//
// The box shows either the text being read (write-back on, or a text that needed no conversion)
// and then the queue's bytes map to the characters they were made from, or the original text
// with its kanji, and then they map to the word of the conversion they were read from.

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/reading_source_map.h"

class ReverseConversionSegments;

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
    // queue; source is shown's conversion, read a line at a time as the reading comes to each
    // (platform/reverse_conversion.h), or null where there is none. Maps nothing when box is not
    // what shown was made from, or when the box shows neither the queue nor a text whose
    // conversion gives the queue (its first line is looked at here, each other line when the
    // reading comes to it).
    BoxTextMap(const QString& box, const std::string& shown, const std::string& queue,
               std::shared_ptr<ReverseConversionSegments> source);

    bool IsEmpty() const { return m_shows == Shows::Nothing; }
    // The box's text this map was made for.
    const QString& Text() const { return m_text; }

    // The characters of the box that voice the bytes [nPos, nPos + nWidth) of queue (the queue
    // given above, which later text may follow), or nothing (bytes past the box's text, as a
    // dropped file's appended to the queue). With the box showing the source, the line of the
    // source those bytes were read from is converted unless it was the one asked for last.
    std::optional<BoxRange> RangeOf(std::string_view queue, std::ptrdiff_t nPos, int nWidth);

private:
    enum class Shows { Nothing, Queue, Source };
    // The box's characters that its CP932 bytes [nStart, nEnd) came from.
    std::optional<BoxRange> RangeOfBytes(std::size_t nStart, std::size_t nEnd) const;

    Shows m_shows = Shows::Nothing;
    QString m_text;
    // Per CP932 byte of the box's text: the UTF-16 range of the characters it was made from.
    std::vector<std::pair<int, int>> m_byteRanges;
    // With Shows::Source: the conversion, and the queue bytes [m_nLineStart, m_nLineEnd) of the
    // line whose words m_words maps (offsets from m_nLineStart to the source's words).
    std::shared_ptr<ReverseConversionSegments> m_source;
    std::size_t m_nLineStart = 0;
    std::size_t m_nLineEnd = 0;
    ReadingSourceMap m_words;
};
