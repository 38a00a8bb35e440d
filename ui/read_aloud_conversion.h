#pragma once
// The read-aloud command's reverse conversion of the box's text, made on a thread of its own
// while the window's event loop goes on turning: the menu opens, clicks and keys are handled,
// a reading under way goes on. Run returns once the conversion is there, as the synchronous
// request did, so the command's steps keep their order.
//
//   ReadAloudConversion conversion;
//   std::optional<ReadAloudConversion::Result> r = conversion.Run(hWnd, text, source);
//   if (!r) return;  // superseded by a later request, or cancelled, meanwhile

#include <functional>
#include <optional>
#include <string>

#include "platform/win_types.h"

class ReverseConversionSegments;

class ReadAloudConversion {
public:
    struct Result {
        bool found = false;     // GetFirstReverseConversion found a candidate
        std::string candidate;  // then: the first candidate (CP932)
    };
    // Runs on the worker thread: the candidate of text, and (when source is not null) the
    // segments of source's first line fetched into it.
    using Convert = std::function<Result(HWND hWnd, const std::string& text,
                                         ReverseConversionSegments* source)>;

    // With the reverse conversion of platform/reverse_conversion.h.
    ReadAloudConversion();
    // Another conversion (for tests: one that takes its time).
    void SetConvert(Convert convert) { m_convert = std::move(convert); }

    // Converts text, and fetches source's first line when source is given, on a worker thread and
    // runs the event loop until both are done. Nothing when a later Run or Cancel came first.
    std::optional<Result> Run(HWND hWnd, const std::string& text,
                              ReverseConversionSegments* source);
    // A Run under way returns nothing (once its conversion, which is not stopped, is done).
    void Cancel() { ++m_generation; }
    // A Run is under way whose result is still wanted: not cancelled.
    bool Busy() const { return m_running > 0 && m_lastRun == m_generation; }

private:
    Convert m_convert;
    unsigned m_generation = 0;
    unsigned m_lastRun = 0;  // the generation of the last Run started
    int m_running = 0;
};
