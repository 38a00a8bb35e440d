// Sound servers that accept a connection and then never answer: playback gives them up within
// a bound instead of holding the caller, and does not wait on them again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pulse_wave_output.h"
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

TEST_F(PulseServerLifeTest, ServerThatStopsAnsweringIsGivenUpForGood) {
    ASSERT_TRUE(Play());
    server_.Freeze();
    bool played = true;
    const Clock::duration took = Time([&] { played = Play(); });
    EXPECT_FALSE(played);
    EXPECT_LT(took, kNoHang);
    // Answering again does not bring it back: a server that hung once is not waited on again.
    server_.Resume();
    EXPECT_FALSE(Play());
}

TEST_F(PulseServerLifeTest, ServerThatWentAwayIsConnectedToAgain) {
    ASSERT_TRUE(Play());
    server_.Stop();
    std::string why;
    ASSERT_TRUE(server_.Start(&why)) << why;
    EXPECT_TRUE(Play());
}

}  // namespace
