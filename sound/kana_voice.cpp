#include "sound/kana_voice.h"

#include <atomic>
#include <cmath>

namespace {

// The chosen voice, as the bits clear (1) and slow (2); any thread may play a clip.
std::atomic<unsigned> g_voice{0};

}  // namespace

void SetKanaVoice(KanaVoice voice) {
    g_voice.store((voice.clear ? 1u : 0u) | (voice.slow ? 2u : 0u), std::memory_order_relaxed);
}

KanaVoice CurrentKanaVoice() {
    const unsigned bits = g_voice.load(std::memory_order_relaxed);
    return KanaVoice{(bits & 1u) != 0, (bits & 2u) != 0};
}

LPCSTR KanaVoiceResourceType(KanaVoice voice) {
    if (voice.clear) return voice.slow ? "WAVE_CLEAR_SLOW" : "WAVE_CLEAR";
    return voice.slow ? "WAVE_SLOW" : "WAVE";
}

UINT KanaVoiceInterval(UINT nInterval, KanaVoice voice) {
    if (!voice.slow) return nInterval;
    return static_cast<UINT>(std::lround(nInterval * kSlowVoiceStretch));
}
