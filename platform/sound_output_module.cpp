// The sound output as a module of its own (sorone-sound-output.so), so that a program that may
// never play a clip, as sorone-say printing a reading, does not load the sound server's and
// ALSA's libraries at its start: platform/loaded_system_wave_output.cpp loads it on first use.

#include "platform/system_wave_output.h"

// The output OpenSystemWaveOutput chooses, owned by the caller; null when there is none.
extern "C" __attribute__((visibility("default"))) WaveOutput* sorone_open_system_wave_output() {
    return OpenSystemWaveOutput().release();
}
