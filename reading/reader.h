#pragma once
// The reader: voices a CP932 text one character per tick of the reading timer.
//
// The queue and position belong to the host (the main window, or sorone-say); the host plays
// clips and stops the timer. Text sources fill the queue and arm the timer themselves.

#include <cstddef>

#include "framework/cstring.h"
#include "platform/win_types.h"

inline constexpr UINT TIMER_READ = 350;
inline constexpr UINT READ_INTERVAL = 100;  // milliseconds
inline constexpr int SOUND_QUESTION = 48;

class IReaderHost {
public:
    // Called just before each PlayReaderClip with the queue bytes the clip voices: they start at
    // nPos and take nWidth bytes. A host that shows what is being read marks them; the default
    // does nothing.
    virtual void ReaderVoicing(std::ptrdiff_t nPos, int nWidth) {
        (void)nPos;
        (void)nWidth;
    }
    virtual void PlayReaderClip(int nClip) = 0;  // plays the clip to its end
    virtual void StopReadTimer() = 0;            // stops TIMER_READ
protected:
    ~IReaderHost() = default;
};

// The clip that voices the character at the start of p (a NUL-terminated CP932 string, not
// at its NUL) and how many bytes that character takes: 1 or 2. A lead byte followed by the
// terminating NUL counts as one byte, so the reader never steps past the end.
struct ReaderChar {
    int clip;
    int width;
};
ReaderChar ClassifyCharacter(const char* p);

// One tick of the reading timer. Ticks of other timers change nothing. Voices the character at
// nPos, moves past it and, at the end of the text, empties the queue, resets nPos and stops the
// timer. A tick on an empty queue stops the reader without playing anything.
void ReaderTick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos, IReaderHost& host);

// Ends the reading at once as the end of a text does: empties the queue, resets nPos and stops
// the timer. The next text that fills the queue is read from its start.
void ReaderStop(CString& strQueue, std::ptrdiff_t& nPos, IReaderHost& host);
