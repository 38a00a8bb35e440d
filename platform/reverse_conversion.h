#pragma once
// The reverse conversion that the read-aloud command asks of the IME, in the order the command
// performs it, shared by the window and sorone-say.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/reading_segments.h"
#include "conversion/shared_kana_reading.h"
#include "platform/win_types.h"

// Asks the IME of hWnd's input context for the reverse conversion of text (CP932): the input
// context and the keyboard layout (neither is tested), the size of the candidate list, a
// zero-filled block of that size from the process heap, the list into that block (its result
// not looked at: the block is read), the first candidate when the count is at least 1, the
// block freed, the context released in every case. Returns whether a candidate came; only
// then is candidate set (to the first candidate, CP932; it may be empty).
bool GetFirstReverseConversion(HWND hWnd, LPCSTR text, std::string& candidate);

// GetFirstReverseConversion of text a line at a time (each line with its line feed) and the
// candidates joined: the candidate of the whole text, as the conversion reads a text line by
// line, without the copies of the whole text that one request makes at once. False, and
// candidate left as it was, when a line finds none.
bool GetFirstReverseConversionByLines(HWND hWnd, std::string_view text, std::string& candidate);

// The segments of the same conversion that GetFirstReverseConversion returns; false (and no
// segments) where that call would find no candidate. Text is the CP932 text (a CString passes as
// it stands); the segments' offsets and readings are CP932 (conversion/reading_segments.h).
bool GetReverseConversionSegments(LPCSTR text, std::vector<ReadingSegment>& segments);

// The segments of one text's reverse conversion, a line at a time (each line with its line
// feed, up to a NUL byte as a request reads it): the features of one read-aloud that need the
// words of the line being voiced share one conversion of it, and no more than that line's
// segments is held at once. The conversion reads a text line by line, so the lines' segments in
// turn are the segments of the whole text.
class ReverseConversionSegments {
public:
    // How a line (CP932, NUL-terminated) is cut into segments: GetReverseConversionSegments, or
    // another (for tests).
    using Convert = std::function<bool(LPCSTR line, std::vector<ReadingSegment>& segments)>;

    explicit ReverseConversionSegments(std::string text, Convert convert = {});

    const std::string& Text() const { return m_text; }

    // A line of the text and its part of the reading.
    struct Line {
        std::size_t readingOffset = 0;  // where its reading starts in the text's reading
        std::size_t readingLength = 0;  // the bytes of its reading: its segments' readings joined
        std::vector<ReadingSegment> segments;  // source offsets count from the text's start
    };
    // The line whose reading holds byte at of reading, the text's reading being voiced (the
    // first candidate, which later text may follow): converted now unless it is the line asked
    // for last. Lines are converted in order from that one (from the first when at lies before
    // it); a line whose segments' readings are not reading's bytes where the line's part starts
    // ends the lines, as does one that finds no segments. Null where at lies past the lines.
    const Line* LineAt(std::string_view reading, std::size_t at);

private:
    // Converts the line after m_line (the first without it); false when there is none left.
    bool NextLine(std::string_view reading);

    std::string m_text;
    std::size_t m_textEnd;  // where a request stops: the first NUL, or the text's end
    Convert m_convert;
    bool m_bHaveLine = false;
    bool m_bEnded = false;          // no line follows m_line (or the first)
    std::size_t m_nextLine = 0;     // where the line after m_line starts in the text
    std::size_t m_nextReading = 0;  // and where its part of the reading starts
    Line m_line;
};

// The name of the dictionary the reverse conversion reads with ("UniDic", "IPA dictionary"),
// chosen when the conversion is first used (this call may be that first use); null when no
// dictionary could be loaded.
const char* ReverseConversionDictionary();

// The reverse conversion made ready ahead while the object lives: its dictionary opened and the
// pages of its files that everyday text needs brought into the page cache, on a thread of its
// own (conversion/shared_kana_reading.h). The conversion may be asked for at any time meanwhile,
// and does not wait for it.
using ReverseConversionWarmUp = KanaReadingWarmUp;
