#pragma once
// Sound output through a PulseAudio server (PipeWire serves the same protocol).

#include <chrono>
#include <memory>

#include "platform/wave_playback.h"

// Connects to the server that libpulse finds (PULSE_SERVER, else the desktop's own) and opens
// a playback stream with a small target latency. The stream is kept from clip to clip and
// opened again only when a clip of another format comes. Null when no server answers, or when
// the connection and the first stream are not up within connectLimit (a server that accepts
// connections and never answers).
//
// Nothing waits on the server without a bound: libpulse is driven on the caller's thread with
// a deadline for every answer. A clip returns when the server's own account of its playback
// says its last sample has been heard. A server that stops answering for a second is given up
// for good (every later clip is silent at once, with no further wait); a server that closes the
// connection is connected to again at the next clip.
std::unique_ptr<WaveOutput> OpenPulseWaveOutput(
    std::chrono::milliseconds connectLimit = std::chrono::milliseconds(1000));
