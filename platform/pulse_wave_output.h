#pragma once
// Sound output through a PulseAudio server (PipeWire serves the same protocol).

#include <memory>

#include "platform/wave_playback.h"

// Connects to the server that libpulse finds (PULSE_SERVER, else the desktop's own) and opens
// a playback stream with a small target latency. The stream is kept from clip to clip and
// opened again only when a clip of another format comes. Null when no server answers.
std::unique_ptr<WaveOutput> OpenPulseWaveOutput();
