// The sound output loaded on first use (platform/loaded_system_wave_output.cpp): a program
// linked with it has neither the sound server's library nor ALSA's in memory until the output
// is first asked for; then the module is loaded from the build tree, and a clip plays through
// it on the server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/wave_playback.h"
#include "tests/platform/private_pulse_server.h"
#include "tests/platform/wave_builder.h"

namespace {

using namespace wave_builder;

// Whether a file whose name holds part is mapped into this process.
bool Mapped(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(LoadedWaveOutput, SoundLibrariesComeInWithTheFirstClip) {
    if (!ProgramOnPath("pulseaudio")) GTEST_SKIP() << "the pulseaudio program is not installed";
    PrivatePulseServer server;
    std::string why;
    ASSERT_TRUE(server.Start(&why)) << why;

    EXPECT_FALSE(Mapped("libpulse.so"));
    EXPECT_FALSE(Mapped("libasound.so"));
    EXPECT_FALSE(Mapped("sorone-sound-output.so"));

    const Bytes image = PcmImage(1, 22050, 16, Tone(16, 22050, 0.05));
    EXPECT_EQ(sndPlaySoundA(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY), TRUE);
    EXPECT_TRUE(Mapped("/platform/sorone-sound-output.so"));
    EXPECT_TRUE(Mapped("libpulse.so"));
}

}  // namespace
