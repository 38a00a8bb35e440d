// Sound servers that accept a connection and then never answer: playback gives them up within
// a bound instead of holding the caller, and does not wait on them again until it is time to ask
// again; a server that answers again, or starts after the first clip, is heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/pulse_wave_output.h"
#include "platform/system_wave_output.h"
#include "platform/wave_playback.h"
#include "tests/platform/private_pulse_server.h"
#include "tests/platform/wave_builder.h"

namespace {

using namespace std::chrono_literals;
using namespace wave_builder;
using Clock = std::chrono::steady_clock;

// Far above the second or so that giving a server up takes, far below the half minute that
// libpulse's own timeout would hold a caller: a call under it did not hang.
constexpr auto kNoHang = 8s;

constexpr double kClipSeconds = 0.2;

// How long a server that stopped answering is left alone by the outputs of these tests: long
// enough that the test's next call comes inside it however the test is scheduled.
constexpr auto kRetry = 1000ms;

template <typename F>
Clock::duration Time(F&& f) {
    const Clock::time_point start = Clock::now();
    f();
    return Clock::now() - start;
}

TEST(SilentPulseServerTest, OpeningGivesUpOnAServerThatNeverAnswers) {
    SilentPulseServer server;
    std::string why;
    ASSERT_TRUE(server.Start(&why)) << why;
    std::unique_ptr<WaveOutput> output;
    const Clock::duration took = Time([&] { output = OpenPulseWaveOutput(); });
    EXPECT_EQ(output, nullptr);
    EXPECT_LT(took, kNoHang);
    EXPECT_GE(server.Accepted(), 1) << "the connection never reached the silent server";
}

// Through the program's own path, the default output chosen at the first clip. ALSA is given
// an empty configuration, so that its default device cannot lead to the same server and every
// connection the silent server sees is the PulseAudio output's own.
TEST(SilentPulseServerTest, FirstClipReturnsAndLaterClipsDoNotConnectAgain) {
    char configPath[] = "/tmp/sorone-alsa-XXXXXX";
    const int fd = mkstemp(configPath);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("ALSA_CONFIG_PATH", configPath, 1);
    SilentPulseServer server;
    std::string why;
    ASSERT_TRUE(server.Start(&why)) << why;

    const Bytes image = PcmImage(1, 11025, 8, Tone(8, 11025, kClipSeconds));
    const auto play = [&] {
        return sndPlaySoundA(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY);
    };
    BOOL played = TRUE;
    const Clock::duration first = Time([&] { played = play(); });
    EXPECT_EQ(played, FALSE);  // nothing to play on: the server was given up, ALSA has no device
    EXPECT_LT(first, kNoHang);
    const int accepted = server.Accepted();
    EXPECT_GE(accepted, 1) << "the connection never reached the silent server";

    const Clock::duration later = Time([&] {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(play(), FALSE);
    });
    EXPECT_LT(later, kNoHang);
    EXPECT_EQ(server.Accepted(), accepted);
    unsetenv("ALSA_CONFIG_PATH");
    std::remove(configPath);
}

// Waits, within limit, until the server answers a connection of its own with a stream. A server
// that was stopped works off what it was sent meanwhile before it answers anyone.
bool AnswersWithin(Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        if (OpenPulseWaveOutput(1000ms)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
}

class PulseServerLifeTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ProgramOnPath("pulseaudio")) GTEST_SKIP() << "the pulseaudio program is not installed";
        std::string why;
        ASSERT_TRUE(server_.Start(&why)) << why;
        output_ = OpenPulseWaveOutput();
        ASSERT_NE(output_, nullptr);
    }
    bool Play() { return output_->Play({1, 11025, 8}, tone_.data(), tone_.size()); }

    PrivatePulseServer server_;
    std::unique_ptr<WaveOutput> output_;
    const Bytes tone_ = Tone(8, 11025, kClipSeconds);
};

// A server that stops answering is given up within a bound and not waited on again until the
// time to ask it again has come; each try while it is still stalled is bounded too. Once it
// answers again, the clips after that time are heard. The output here asks again after kRetry
// instead of the program's five seconds.
TEST_F(PulseServerLifeTest, ServerThatStopsAnsweringIsAskedAgainLater) {
    output_ = OpenPulseWaveOutput(1000ms, nullptr, kRetry);  // connected, its stream open
    ASSERT_NE(output_, nullptr);
    server_.Freeze();
    bool played = true;
    Clock::duration took = Time([&] { played = Play(); });
    EXPECT_FALSE(played);
    EXPECT_LT(took, kNoHang);
    // Its time up, the stalled server is asked again, within the bound.
    std::this_thread::sleep_for(kRetry + 100ms);
    took = Time([&] { played = Play(); });
    EXPECT_FALSE(played);
    EXPECT_LT(took, kNoHang);
    // Until the time is up again, it is not asked: the clip is silent at once, even though the
    // server answers again meanwhile.
    server_.Resume();
    EXPECT_FALSE(Play());
    ASSERT_TRUE(AnswersWithin(kNoHang)) << "the resumed server does not answer";
    std::this_thread::sleep_for(kRetry + 100ms);
    for (int click = 0; click < 3; ++click) EXPECT_TRUE(Play()) << "click " << click;
}

// No server at the first clip, one started afterwards: the next clip is heard on it. Through
// the program's own choice of output, with ALSA given an empty configuration so that it has no
// default device either.
TEST(PulseServerLaterTest, ServerStartedAfterTheFirstClipIsHeard) {
    if (!ProgramOnPath("pulseaudio")) GTEST_SKIP() << "the pulseaudio program is not installed";
    char configPath[] = "/tmp/sorone-alsa-XXXXXX";
    const int fd = mkstemp(configPath);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("ALSA_CONFIG_PATH", configPath, 1);
    const Bytes tone = Tone(8, 11025, kClipSeconds);
    PulseServerVariable nowhere;
    nowhere.Set("unix:/nonexistent/sorone/native");
    bool hung = true;
    EXPECT_EQ(nullptr, OpenPulseWaveOutput(1000ms, &hung));
    EXPECT_FALSE(hung);
    std::unique_ptr<WaveOutput> output = OpenSystemWaveOutput();
    ASSERT_NE(nullptr, output);
    EXPECT_FALSE(output->Play({1, 11025, 8}, tone.data(), tone.size()));
    nowhere.Restore();
    PrivatePulseServer server;
    std::string why;
    ASSERT_TRUE(server.Start(&why)) << why;
    EXPECT_TRUE(output->Play({1, 11025, 8}, tone.data(), tone.size()));
    EXPECT_TRUE(output->Play({1, 11025, 8}, tone.data(), tone.size()));
    unsetenv("ALSA_CONFIG_PATH");
    std::remove(configPath);
}

TEST_F(PulseServerLifeTest, ServerThatWentAwayIsConnectedToAgain) {
    ASSERT_TRUE(Play());
    server_.Stop();
    std::string why;
    ASSERT_TRUE(server_.Start(&why)) << why;
    EXPECT_TRUE(Play());
}

}  // namespace
