#include "platform/system_wave_output.h"

#include <algorithm>
#include <chrono>

#include "platform/alsa_wave_output.h"
#include "platform/pulse_wave_output.h"

namespace {

using namespace std::chrono_literals;

// The longest the first clip waits for an output to open: a second for the sound server,
// and what is left for ALSA, whose default device may lead to the same server.
constexpr auto kOpenBudget = 1200ms;
constexpr auto kPulseLimit = 1000ms;

}  // namespace

std::unique_ptr<WaveOutput> OpenSystemWaveOutput() {
    const auto start = std::chrono::steady_clock::now();
    bool serverHung = false;
    if (auto pulse = OpenPulseWaveOutput(kPulseLimit, &serverHung)) return pulse;
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    if (auto alsa =
            OpenAlsaWaveOutput("default", std::max(kOpenBudget - spent, kOpenBudget - kPulseLimit)))
        return alsa;
    // Neither answers now: a sound server that starts (or answers again) later is used then.
    return PulseWaveOutputToConnect(serverHung);
}
