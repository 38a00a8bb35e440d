/*
 * Turns CP932 text into its reading, either as one candidate string from the IME calls or as
 * segments from the shared kana reading engine. The segment path converts to UTF-8, lets the
 * engine cut it, then maps offsets and readings back to CP932. ReverseConversionSegments runs that
 * path one line at a time and keeps just the latest line, matching each line's readings against
 * the reading being voiced to know where the next line's part begins.
 */
#include "platform/reverse_conversion.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "conversion/kana_reading.h"
#include "conversion/shared_kana_reading.h"
#include "platform/encoding.h"
#include "platform/heap.h"
#include "platform/ime.h"

bool GetFirstReverseConversion(HWND hWnd, LPCSTR text, std::string& candidate) {
    bool found = false;
    HIMC hIMC = ImmGetContext(hWnd);
    HKL hKL = GetKeyboardLayout(0);
    // With no buffer the call gives the size in bytes that the list needs; 0 means there is
    // nothing to fetch.
    const DWORD size = ImmGetConversionListA(hKL, hIMC, text, nullptr, 0, GCL_REVERSECONVERSION);
    if (size != 0) {
        auto* list =
            static_cast<LPCANDIDATELIST>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size));
        if (list) {
            ImmGetConversionListA(hKL, hIMC, text, list, size, GCL_REVERSECONVERSION);
            // The block is read as it stands: a request that filled nothing leaves a count of 0.
            // An offset or string that would lie outside the block is not read.
            if (size >= sizeof(CANDIDATELIST) && list->dwCount >= 1 && list->dwOffset[0] < size) {
                const char* first = reinterpret_cast<const char*>(list) + list->dwOffset[0];
                candidate.assign(first, strnlen(first, size - list->dwOffset[0]));
                found = true;
            }
            HeapFree(GetProcessHeap(), 0, list);
        }
    }
    ImmReleaseContext(hWnd, hIMC);
    return found;
}

bool GetFirstReverseConversionByLines(HWND hWnd, std::string_view text, std::string& candidate) {
    // The text a request would take: up to a NUL byte.
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return false;
    std::string joined, line, reading;
    for (std::size_t at = 0; at < text.size();) {
        // Without a further line feed, find gives npos and the last byte is taken instead:
        // "ab\ncd" has lines ending at 3 and 5.
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        line.assign(text.substr(at, end - at));
        if (!GetFirstReverseConversion(hWnd, line.c_str(), reading)) return false;
        joined += reading;
        at = end;
    }
    candidate = std::move(joined);
    return true;
}

bool GetReverseConversionSegments(LPCSTR text, std::vector<ReadingSegment>& segments) {
    segments.clear();
    if (!text || !*text) return false;
    const KanaReadingEngine* engine = SharedKanaReadingEngine();
    if (!engine) return false;
    std::vector<std::size_t> sourceOffsets;
    const std::string utf8 = Cp932ToUtf8(text, sourceOffsets);
    segments = engine->ReadSegments(utf8);
    // Each segment starts and ends on a character of the UTF-8 text, and so on one of the source.
    for (ReadingSegment& segment : segments) {
        // The table is indexed by UTF-8 byte: after one two-byte kana, which takes three bytes in
        // UTF-8, index 3 holds 2. A segment that reaches the text's end needs an entry for the end
        // too. Both lookups come before sourceOffset is overwritten.
        const std::size_t begin = sourceOffsets[segment.sourceOffset];
        const std::size_t end = sourceOffsets[segment.sourceOffset + segment.sourceLength];
        segment.sourceOffset = begin;
        segment.sourceLength = end - begin;
        segment.reading = Utf8ToCp932(segment.reading);
    }
    return true;
}

// m_textEnd is computed from m_text, not from the moved-from parameter, so m_text must stay
// declared before it.
ReverseConversionSegments::ReverseConversionSegments(std::string text, Convert convert)
    : m_text(std::move(text)),
      m_textEnd(std::min(m_text.find('\0'), m_text.size())),
      m_convert(convert ? std::move(convert) : Convert(GetReverseConversionSegments)) {}

// The pointer returned is to m_line, so a later call that converts another line changes what it
// shows.
const ReverseConversionSegments::Line* ReverseConversionSegments::LineAt(std::string_view reading,
                                                                         std::size_t at) {
    // With line readings of 6 and 4 bytes and the second line kept, byte 3 starts over, byte 8
    // returns the kept line and byte 10 converts the next.
    if (at < (m_bHaveLine ? m_line.readingOffset : m_nextReading)) {
        // Back before the line kept: the lines again from the first.
        m_bHaveLine = false;
        m_bEnded = false;
        m_nextLine = 0;
        m_nextReading = 0;
    }
    // A line with an empty reading covers no byte, so the loop passes over it.
    while (!m_bHaveLine || at >= m_line.readingOffset + m_line.readingLength)
        if (!NextLine(reading)) return nullptr;
    return &m_line;
}

bool ReverseConversionSegments::NextLine(std::string_view reading) {
    if (m_bEnded || m_nextLine >= m_textEnd) {
        m_bEnded = true;
        return false;
    }
    const std::size_t from = m_nextLine;
    // The check above ensures m_textEnd is at least 1, so the subtraction cannot wrap.
    const std::size_t end = std::min(m_text.find('\n', from), m_textEnd - 1) + 1;
    const std::size_t readingFrom = m_nextReading;
    // Cleared before the segments are overwritten, so that a failure below does not leave a
    // half-changed line marked as kept.
    m_bHaveLine = false;
    std::vector<ReadingSegment>& segments = m_line.segments;
    const std::string line = m_text.substr(from, end - from);
    if (!m_convert(line.c_str(), segments)) {
        m_bEnded = true;
        return false;
    }
    std::size_t readingAt = readingFrom;
    for (ReadingSegment& segment : segments) {
        // The min keeps substr from throwing when the reading is shorter than the text's.
        if (reading.substr(std::min(readingAt, reading.size()), segment.reading.size()) !=
            segment.reading) {
            segments.clear();
            m_bEnded = true;
            return false;
        }
        readingAt += segment.reading.size();
        // The converter counts from the line's start: offset 4 in a line starting at 10 becomes
        // 14.
        segment.sourceOffset += from;
    }
    m_line.readingOffset = readingFrom;
    m_line.readingLength = readingAt - readingFrom;
    m_nextLine = end;
    m_nextReading = readingAt;
    m_bHaveLine = true;
    return true;
}

const char* ReverseConversionDictionary() {
    const KanaReadingEngine* engine = SharedKanaReadingEngine();
    return engine ? engine->DictionaryName() : nullptr;
}
