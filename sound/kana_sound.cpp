/*
 * Finds a clip among the program's resources by its formatted name and plays it straight from
 * memory, or uses the first clip's format to open the output early.
 */
#include "sound/kana_sound.h"

#include <cstdio>

#include "platform/resource.h"
#include "platform/wave_image.h"
#include "platform/wave_playback.h"
#include "sound/kana_voice.h"

// %02d sets a least width, not a limit: k = 0 gives "IDR_WAVE01" and k = 135 gives "IDR_WAVE136".
void FormatClipName(char* buf, std::size_t bufSize, int k) {
    std::snprintf(buf, bufSize, "IDR_WAVE%02d", k + 1);
}

// The voice is looked up at each call, so a change applies from the next clip. Without SND_ASYNC
// the call blocks until the clip ends.
BOOL PlayKanaSound(int k) {
    char szName[256];
    FormatClipName(szName, sizeof szName, k);
    HRSRC hRes = FindResourceA(nullptr, szName, KanaVoiceResourceType(CurrentKanaVoice()));
    HGLOBAL hData = LoadResource(nullptr, hRes);
    auto* pImage = static_cast<LPCSTR>(LockResource(hData));
    return sndPlaySoundA(pImage, SND_MEMORY);
}

void OpenKanaSoundOutputAhead() {
    char szName[256];
    FormatClipName(szName, sizeof szName, 0);
    HRSRC hRes = FindResourceA(nullptr, szName, "WAVE");
    const void* image = LockResource(LoadResource(nullptr, hRes));
    if (!image) return;
    if (const std::optional<WaveView> wave = ParseWaveImage(image, SizeofResource(nullptr, hRes)))
        OpenWaveOutputAhead(wave->format);
}
