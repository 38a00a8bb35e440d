#pragma once
// What the reader tests share: a host that records the clips it is asked to play and whether the
// timer is running, and ticking a reader until it stops.

#include <vector>

#include "reading/reader.h"

class RecordingHost : public IReaderHost {
public:
    std::vector<int> clips;
    bool timer = true;
    void PlayReaderClip(int nClip) override { clips.push_back(nClip); }
    void StopReadTimer() override { timer = false; }
};

// Calls tick until the host's timer stops, with a bound so that a reader that never stops
// fails; returns the number of ticks.
template <class Tick>
int TickUntilStopped(RecordingHost& host, Tick tick) {
    int ticks = 0;
    while (host.timer && ticks < 10000) {
        tick();
        ++ticks;
    }
    return ticks;
}
