#include "platform/system_wave_output.h"

// Placeholder until the PulseAudio and ALSA outputs land: no sound output.
std::unique_ptr<WaveOutput> OpenSystemWaveOutput() { return nullptr; }
