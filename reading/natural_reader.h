#pragma once
// The natural reader: voices a CP932 text one mora per tick of the reading timer, with the
// natural-voicing clips (reading/natural_clips.h) beside the chart's: が as が, きゃ and ファ as
// one sound, っ as a silent mora, ー as the vowel before it, and は, へ, を that the conversion
// tagged as particles as わ, え, お.
//
// It reads the same queue and position as ReaderTick and plays through the same host, with a
// little state of its own beside them.

#include <cstddef>
#include <string_view>
#include <vector>

#include "framework/cstring.h"
#include "reading/reader.h"

struct NaturalReaderState {
    // Queue offsets, ascending, of the は, へ and を that the conversion tagged as particles.
    std::vector<std::ptrdiff_t> particles;
    std::ptrdiff_t moraEnd =
        -1;          // the position just after the last mora voiced, -1 before the first
    int vowel = -1;  // the clip a ー right after that mora holds, or -1
};

struct NaturalMora {
    int clip;   // the clip that voices it
    int width;  // its bytes: 1 to 4 (ｶﾞ is 2, ギャ 4, ｷﾞｬ 3)
    int vowel;  // the clip a following ー holds: its vowel (0 to 4), 47 after ん, or -1
};

// The mora at the start of p, a NUL-terminated CP932 string (not at its NUL). vowelBefore is
// the vowel of the mora that ends right at p, or -1; particle says that the character at p is a
// particle of the conversion. In order:
// - a kana with a following small ゃゅょぁぃぅぇぉ is one mora when a clip voices the pair;
// - a voiced or half-voiced kana (half-width ones with ﾞ or ﾟ), ゔ and っ have their clips;
// - ー (and ｰ) voices vowelBefore again; a small kana alone voices its vowel;
// - a particle は, へ or を (hiragana or katakana) voices わ, え or お;
// - anything else is the character ClassifyCharacter gives, with the same clip and width.
// Never reads past the terminating NUL.
NaturalMora ClassifyMora(const char* p, int vowelBefore, bool particle);

// One tick of the reading timer. Ticks of other timers change nothing. Voices the mora at nPos,
// moves past it and, at the end of the text, empties the queue, resets nPos and the state and
// stops the timer. A tick on an empty queue stops the reader without playing anything. The state
// belongs to the text being read: a host that starts a text sets it afresh (particles included)
// and nPos to 0; a tick at position 0 after a mora was voiced forgets what the state held, so
// a text started without that (after a reading stopped short) has no old particles or vowel.
void NaturalReaderTick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos,
                       NaturalReaderState& state, IReaderHost& host);

// Whether a particle's reading (CP932) is one that is voiced otherwise than spelled: は, へ, を
// in hiragana or katakana.
bool IsVoicedParticle(std::string_view reading);

// The particle offsets in queue, a text that the segments' readings make when joined (the
// reverse conversion's first candidate): where each segment tagged as a particle with a reading
// IsVoicedParticle accepts starts. None when the joined readings are not exactly queue. Segments
// is any range of items with `std::string reading` and `bool particle`.
template <class Segments>
std::vector<std::ptrdiff_t> ParticleOffsets(const Segments& segments, std::string_view queue) {
    std::vector<std::ptrdiff_t> offsets;
    std::size_t at = 0;
    for (const auto& segment : segments) {
        if (queue.substr(at, segment.reading.size()) != segment.reading) return {};
        if (segment.particle && IsVoicedParticle(segment.reading))
            offsets.push_back(static_cast<std::ptrdiff_t>(at));
        at += segment.reading.size();
    }
    if (at != queue.size()) return {};
    return offsets;
}
