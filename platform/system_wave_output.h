#pragma once
// The desktop's own sound output: PulseAudio (or PipeWire serving its protocol) when a server
// answers, else ALSA's default device. When neither can be opened, a PulseAudio output that
// connects at a later clip (pulse_wave_output.h), so that a sound server started afterwards is
// heard. Choosing takes at most about 1.2 s, however the server or the device behaves.

#include <memory>

#include "platform/wave_playback.h"

std::unique_ptr<WaveOutput> OpenSystemWaveOutput();
