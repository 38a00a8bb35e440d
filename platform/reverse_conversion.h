#pragma once
// The reverse conversion that the read-aloud command asks of the IME, in the order the command
// performs it, shared by the window and sorone-say.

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

// The segments of one text's reverse conversion, converted on the first Get and kept: the
// features of one read-aloud that need them share one conversion of the text.
class ReverseConversionSegments {
public:
    explicit ReverseConversionSegments(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }
    // GetReverseConversionSegments of the text, or null where it finds none.
    const std::vector<ReadingSegment>* Get();

private:
    std::string m_text;
    bool m_bConverted = false;
    bool m_bFound = false;
    std::vector<ReadingSegment> m_segments;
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
