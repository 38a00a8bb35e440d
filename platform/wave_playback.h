#pragma once
// Playing an in-memory RIFF WAVE image synchronously on the desktop's sound output.

#include <cstddef>
#include <cstdint>

#include "platform/wave_image.h"
#include "platform/win_types.h"

#define SND_SYNC 0x0000
#define SND_MEMORY 0x0004

// Plays the complete RIFF WAVE image at pszSound (with SND_MEMORY) and returns when it has
// been heard. A null image stops any sound and plays nothing. An image that is not a
// well-formed PCM WAVE, or no sound output, gives FALSE at once. Only SND_MEMORY is supported.
BOOL sndPlaySoundA(LPCSTR pszSound, UINT fuSound);

// Where the samples go. The default output is chosen on first use: the PulseAudio server,
// else ALSA's default device, else a PulseAudio output that connects when a server answers
// (system_wave_output.h).
class WaveOutput {
public:
    virtual ~WaveOutput() = default;
    // Plays the samples to their end; false if they could not be played.
    virtual bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) = 0;
    // Stops whatever is still sounding.
    virtual void Stop() = 0;
};

// Replaces the output used by sndPlaySoundA and returns the one it replaced (null where the
// default had not been chosen yet). Passing null goes back to the default. The caller keeps
// ownership of what it passes.
WaveOutput* SetWaveOutput(WaveOutput* output);

// Starts opening the default output on a thread of its own, and plays a moment of silence in
// format on it there, so that the first clip finds the output open and the sound server's sink
// awake. (A sink that was idle takes up to about a second to come to a new stream's small
// latency once the stream first plays: the silence takes that wait, not the first clip.)
// sndPlaySoundA and CurrentWaveOutput wait for whatever of this has not ended. Does nothing
// when the default output has been chosen already, is being opened, or another output was put
// in its place.
void OpenWaveOutputAhead(const WaveFormat& format);

// The output sndPlaySoundA uses now (the default one, chosen if needed); null when the
// machine has no sound output.
WaveOutput* CurrentWaveOutput();
