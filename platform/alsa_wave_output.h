#pragma once
// Sound output through an ALSA device, for desktops without a sound server.

#include <memory>

#include "platform/wave_playback.h"

// Opens the ALSA playback device (the default one unless named) with a small buffer. Null
// when it cannot be opened, or when opening does not finish within a second and a half (some
// set-ups block in open); an abandoned open is closed when it finishes.
std::unique_ptr<WaveOutput> OpenAlsaWaveOutput(const char* device = "default");
