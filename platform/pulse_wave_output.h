#pragma once
// Sound output through a PulseAudio server (PipeWire serves the same protocol).

#include <chrono>
#include <memory>

#include "platform/wave_playback.h"

// Connects to the server that libpulse finds (PULSE_SERVER, else the desktop's own) and opens
// a playback stream with a small target latency. The stream is kept from clip to clip and
// opened again only when a clip of another format comes. Null when no server answers, or when
// the connection and the first stream are not up within connectLimit (a server that accepts
// connections and never answers); *serverHung (when given) then tells the second case.
//
// Nothing waits on the server without a bound: libpulse is driven on the caller's thread with
// a deadline for every answer. A clip returns when the server's own account of its playback
// says its last sample has been heard. A server that closes the connection (or was not there)
// is connected to again at the next clip. A server that stops answering for a second is left
// alone for retryAfterHang: every clip meanwhile is silent at once, with no wait; the first clip
// after it connects again, with the same bound, so that a server that answers again (a stalled
// server resumed, a restarted one) is heard again.
inline constexpr std::chrono::milliseconds kPulseRetryAfterHang{5000};

std::unique_ptr<WaveOutput> OpenPulseWaveOutput(
    std::chrono::milliseconds connectLimit = std::chrono::milliseconds(1000),
    bool* serverHung = nullptr, std::chrono::milliseconds retryAfterHang = kPulseRetryAfterHang);

// The same output before any server has answered: its first clip connects, or, when serverHung
// (a server had just been given up), the first clip after retryAfterHang.
std::unique_ptr<WaveOutput> PulseWaveOutputToConnect(
    bool serverHung, std::chrono::milliseconds retryAfterHang = kPulseRetryAfterHang);
