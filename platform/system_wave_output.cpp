#include "platform/system_wave_output.h"

#include "platform/alsa_wave_output.h"
#include "platform/pulse_wave_output.h"

std::unique_ptr<WaveOutput> OpenSystemWaveOutput() {
    if (auto pulse = OpenPulseWaveOutput()) return pulse;
    return OpenAlsaWaveOutput();
}
