#pragma once
// Sound output through an ALSA device, for desktops without a sound server.

#include <chrono>
#include <memory>

#include "platform/wave_playback.h"

// Opens the ALSA playback device (the default one unless named) with a small buffer. Null
// when it cannot be opened, or when opening does not finish within openLimit (some set-ups
// block in open, e.g. the PulseAudio plugin on a server that does not answer); an abandoned
// open is closed when it finishes.
std::unique_ptr<WaveOutput> OpenAlsaWaveOutput(
    const char* device = "default",
    std::chrono::milliseconds openLimit = std::chrono::milliseconds(1500));
