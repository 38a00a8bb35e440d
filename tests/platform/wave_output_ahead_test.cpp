// The default output opened ahead of the first clip: on a server that answers, its stream (in
// the format given) is on the server before any clip is played, and the first clip in that
// format goes out on that same stream; on
// a server that never answers, the first clip waits for the opening no longer than the opening
// would have taken itself, and the server is not connected to again. Under CTest each case runs
// in a process of its own, so the default output is chosen anew in each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/wave_playback.h"
#include "tests/platform/private_pulse_server.h"
#include "tests/platform/wave_builder.h"

namespace {

using namespace std::chrono_literals;
using namespace wave_builder;
using Clock = std::chrono::steady_clock;

// Far above the second or so that opening or giving a server up takes: a wait under it did not
// hang.
constexpr auto kNoHang = 8s;

// The playback streams the server has, one a line ("" when none or pactl failed).
std::string SinkInputs() {
    return RunAndCapture({"pactl", "list", "short", "sink-inputs"}).value_or("");
}

std::size_t Lines(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += c == '\n';
    return n;
}

// ALSA given an empty configuration for the object's lifetime, so that its default device
// cannot lead to a sound server: the only connections a server sees are the PulseAudio
// output's.
class NoAlsaDevice {
public:
    NoAlsaDevice() {
        const int fd = mkstemp(path_);
        EXPECT_GE(fd, 0);
        if (fd >= 0) close(fd);
        setenv("ALSA_CONFIG_PATH", path_, 1);
    }
    ~NoAlsaDevice() {
        unsetenv("ALSA_CONFIG_PATH");
        std::remove(path_);
    }
    NoAlsaDevice(const NoAlsaDevice&) = delete;
    NoAlsaDevice& operator=(const NoAlsaDevice&) = delete;

private:
    char path_[32] = "/tmp/sorone-alsa-XXXXXX";
};

TEST(WaveOutputAhead, StreamIsOnTheServerBeforeTheFirstClipAndCarriesIt) {
    if (!ProgramOnPath("pulseaudio") || !ProgramOnPath("pactl"))
        GTEST_SKIP() << "pulseaudio or pactl is not installed";
    NoAlsaDevice noAlsa;
    PrivatePulseServer server;
    std::string why;
    ASSERT_TRUE(server.Start(&why)) << why;

    const Bytes image = PcmImage(1, 22050, 16, Tone(16, 22050, 0.1));
    OpenWaveOutputAhead(WaveFormat{1, 22050, 16});
    const Clock::time_point deadline = Clock::now() + kNoHang;
    std::string streams;
    while ((streams = SinkInputs()).empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(Lines(streams), 1u) << "no stream opened ahead of the first clip";

    EXPECT_EQ(sndPlaySoundA(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY), TRUE);
    // The same stream (the same index first on its line), no second one.
    EXPECT_EQ(SinkInputs(), streams);
}

TEST(WaveOutputAhead, SilentServerHoldsTheFirstClipNoLongerThanAnOpeningAndOnlyOnce) {
    NoAlsaDevice noAlsa;
    SilentPulseServer server;
    std::string why;
    ASSERT_TRUE(server.Start(&why)) << why;

    OpenWaveOutputAhead(WaveFormat{1, 11025, 8});
    const Bytes image = PcmImage(1, 11025, 8, Tone(8, 11025, 0.1));
    const auto play = [&] {
        return sndPlaySoundA(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY);
    };
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(play(), FALSE);  // the server was given up, ALSA has no device
    EXPECT_LT(Clock::now() - start, kNoHang);
    const int accepted = server.Accepted();
    EXPECT_EQ(accepted, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(play(), FALSE);
    EXPECT_EQ(server.Accepted(), accepted);
}

}  // namespace
