/*
 * Plays WAVE samples through an ALSA PCM handle and holds the caller until the clip has been
 * heard. A detached thread opens the device under a time limit; the handle then belongs to one
 * output object, which closes it when destroyed. Each clip passes through configuring (when the
 * format changed), preparing, writing and waiting, and ends with the device dropped, so the next
 * clip has to prepare it again.
 */
#include "platform/alsa_wave_output.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr unsigned kBufferUsec = 40'000;  // what the device holds ahead of the speaker

// ALSA reports its failures on standard error; the program reports none.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Opens the device on a thread of its own so that a device that blocks in open cannot hold
// up the caller.
snd_pcm_t* OpenWithin(const char* device, std::chrono::milliseconds limit) {
    // Shared by the caller and the opening thread. The lock guards the flags and pcm, so exactly
    // one side ends up responsible for the opened handle.
    struct Attempt {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        bool abandoned = false;
        snd_pcm_t* pcm = nullptr;
    };
    // Shared ownership, because the thread may still be in open after the caller has given up and
    // returned.
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, name = std::string(device)] {
        snd_pcm_t* pcm = nullptr;
        // Non-blocking mode makes a busy device fail instead of waiting for it; Configure switches
        // to blocking later.
        if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
            pcm = nullptr;
        std::lock_guard guard(attempt->lock);
        if (attempt->abandoned) {
            if (pcm) snd_pcm_close(pcm);
            return;
        }
        attempt->pcm = pcm;
        // Set after a failed open too, with pcm null, so the caller need not wait out the limit.
        attempt->done = true;
        attempt->finished.notify_one();
    }).detach();
    std::unique_lock guard(attempt->lock);
    if (!attempt->finished.wait_for(guard, limit, [&] { return attempt->done; })) {
        // The wait has taken the lock again, so the thread either finished before this or will see
        // the flag and close its handle.
        attempt->abandoned = true;
        return nullptr;
    }
    return attempt->pcm;
}

class AlsaWaveOutput final : public WaveOutput {
public:
    explicit AlsaWaveOutput(snd_pcm_t* pcm) : pcm_(pcm) {}
    ~AlsaWaveOutput() override {
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
    }
    AlsaWaveOutput(const AlsaWaveOutput&) = delete;
    AlsaWaveOutput& operator=(const AlsaWaveOutput&) = delete;

    bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) override {
        if (!configured_ || format != format_) {
            if (!Configure(format)) return false;
        }
        const std::size_t frameBytes = std::size_t(format.channels * format.bitsPerSample / 8);
        const snd_pcm_state_t state = snd_pcm_state(pcm_);
        if (state != SND_PCM_STATE_PREPARED && state != SND_PCM_STATE_RUNNING &&
            snd_pcm_prepare(pcm_) < 0)
            return false;

        // Bytes short of a whole frame are left out: 1003 bytes of 16-bit stereo, 4 bytes a frame,
        // give 250 frames.
        snd_pcm_uframes_t left = bytes / frameBytes;
        while (left > 0) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples, left);
            if (n == -EAGAIN) continue;
            if (n < 0) {
                // Recovers from an underrun or a suspend; the samples not yet accepted are then
                // written again from the same place.
                if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return false;
                continue;
            }
            samples += std::size_t(n) * frameBytes;
            left -= snd_pcm_uframes_t(n);
        }
        // A clip shorter than the buffer has not started yet.
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
        WaitUntilHeard(format.samplesPerSec, bytes / frameBytes);
        return true;
    }

    void Stop() override { snd_pcm_drop(pcm_); }

private:
    bool Configure(const WaveFormat& format) {
        // Cleared first, so that a failure below makes the next Play configure again even for the
        // same format.
        configured_ = false;
        snd_pcm_drop(pcm_);
        snd_pcm_hw_free(pcm_);
        // Blocking from here on, so that a write waits for room in the buffer.
        if (snd_pcm_nonblock(pcm_, 0) < 0) return false;
        const snd_pcm_format_t sampleFormat =
            format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
        if (snd_pcm_set_params(pcm_, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED,
                               unsigned(format.channels), unsigned(format.samplesPerSec), 1,
                               kBufferUsec) < 0)
            return false;
        format_ = format;
        configured_ = true;
        return true;
    }

    // Sleeps while the device still holds samples, then stops it. Unlike snd_pcm_drain, which
    // waits without limit, this gives up on a device whose clock does not move, a second after
    // the clip's own length.
    void WaitUntilHeard(int rate, std::size_t frames) {
        // For 44100 frames at 22050 Hz: 2 s for the clip plus 1 s.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::microseconds(frames * 1'000'000 / unsigned(rate)) + 1s;
        while (std::chrono::steady_clock::now() < deadline) {
            // An emptied buffer puts the device in underrun, which also ends the wait.
            if (snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING) break;
            snd_pcm_sframes_t delay = 0;
            if (snd_pcm_delay(pcm_, &delay) < 0 || delay <= 0) break;
            // 882 frames still queued at 44100 Hz make a sleep of 20 ms.
            std::this_thread::sleep_for(std::chrono::microseconds(delay * 1'000'000 / rate));
        }
        snd_pcm_drop(pcm_);
    }

    snd_pcm_t* pcm_;
    WaveFormat format_;
    bool configured_ = false;
};

}  // namespace

std::unique_ptr<WaveOutput> OpenAlsaWaveOutput(const char* device,
                                               std::chrono::milliseconds openLimit) {
    // The handler is set before the open so that a failing open is silent too.
    snd_lib_error_set_handler(IgnoreAlsaError);
    snd_pcm_t* pcm = OpenWithin(device, openLimit);
    if (!pcm) return nullptr;
    return std::make_unique<AlsaWaveOutput>(pcm);
}
