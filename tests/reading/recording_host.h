#pragma once
// A reader host that records the clips it is asked to play and whether the timer is running.

#include <vector>

#include "reading/reader.h"

class RecordingHost : public IReaderHost {
public:
    std::vector<int> clips;
    bool timer = true;
    void PlayReaderClip(int nClip) override { clips.push_back(nClip); }
    void StopReadTimer() override { timer = false; }
};
