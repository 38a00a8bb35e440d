#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/alsa_wave_output.h"
#include "platform/pulse_wave_output.h"
#include "platform/wave_playback.h"
#include "tests/platform/private_pulse_server.h"
#include "tests/platform/wave_builder.h"

namespace {

using namespace std::chrono_literals;
using namespace wave_builder;

// The indices of the streams now playing on the server.
std::set<std::string> SinkInputs() {
    std::set<std::string> ids;
    std::istringstream lines(RunAndCapture({"pactl", "list", "short", "sink-inputs"}).value_or(""));
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) ids.insert(line.substr(0, line.find('\t')));
    return ids;
}

// The streams now playing that were not in before; fails the test unless there is exactly one.
std::string OnlyNewInput(const std::set<std::string>& before) {
    std::set<std::string> added;
    for (const std::string& id : SinkInputs())
        if (!before.count(id)) added.insert(id);
    EXPECT_EQ(added.size(), 1u);
    return added.empty() ? std::string() : *added.begin();
}

class PulseOutputTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!ProgramOnPath("pulseaudio")) return;
        server_ = new PrivatePulseServer;
        if (!server_->Start(&why_)) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!ProgramOnPath("pulseaudio")) GTEST_SKIP() << "the pulseaudio program is not installed";
        ASSERT_NE(server_, nullptr) << why_;
    }

    static PrivatePulseServer* server_;
    static std::string why_;
};

PrivatePulseServer* PulseOutputTest::server_ = nullptr;
std::string PulseOutputTest::why_;

// Records the null sink's monitor with parec while it lives.
class MonitorRecording {
public:
    // Starts parec and waits until the server has its recording stream.
    bool Start() {
        const int fd = mkstemp(path_);
        if (fd < 0) return false;
        close(fd);
        recorder_ =
            ChildProcess::Start({"parec", "--device=test.monitor", "--format=s16le", "--rate=22050",
                                 "--channels=1", "--raw", "--latency-msec=20"},
                                {}, path_);
        if (!recorder_) return false;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (RunAndCapture({"pactl", "list", "short", "source-outputs"}).value_or("").empty()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    ~MonitorRecording() { unlink(path_); }

    // Stops recording and returns the samples heard (22050 a second, full scale 32767).
    std::vector<int> Stop() {
        std::this_thread::sleep_for(200ms);  // what the server still holds reaches parec
        recorder_->Terminate();
        std::ifstream in(path_, std::ios::binary);
        const Bytes recorded((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
        std::vector<int> samples;
        for (std::size_t i = 0; i + 1 < recorded.size(); i += 2)
            samples.push_back(int(std::int16_t(recorded[i] | (recorded[i + 1] << 8))));
        return samples;
    }

    // Stops recording and returns the loudest sample heard.
    int StopAndPeak() {
        int peak = 0;
        for (const int v : Stop()) peak = std::max(peak, std::abs(v));
        return peak;
    }

private:
    char path_[32] = "/tmp/sorone-monitor-XXXXXX";
    std::optional<ChildProcess> recorder_;
};

TEST_F(PulseOutputTest, ClipIsHeardOnTheServersSink) {
    MonitorRecording monitor;
    ASSERT_TRUE(monitor.Start()) << "parec did not start recording";
    // Through the program's own path: the default output is chosen on this first play.
    const Bytes image = PcmImage(1, 11025, 8, Tone(8, 11025, 0.25));
    EXPECT_EQ(sndPlaySoundA(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY), TRUE);
    EXPECT_GT(monitor.StopAndPeak(), 16000);
}

// Seconds from the first to the last sample louder than half of full scale.
double LoudSpan(const std::vector<int>& samples) {
    const auto loud = [](int v) { return std::abs(v) > 16384; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    if (first == samples.end()) return 0;
    return double(std::distance(first, last.base())) / 22050;
}

TEST_F(PulseOutputTest, ClipShorterThanThePrebufferIsHeard) {
    std::unique_ptr<WaveOutput> output = OpenPulseWaveOutput();
    ASSERT_NE(output, nullptr);
    // A first clip on the same stream lets the sink settle at the stream's small latency, as it
    // is while text is read, so that the monitor passes on what it plays at once.
    const Bytes settle = Tone(8, 11025, 0.3);
    ASSERT_TRUE(output->Play({1, 11025, 8}, settle.data(), settle.size()));
    MonitorRecording monitor;
    ASSERT_TRUE(monitor.Start());
    const Bytes tone = Tone(8, 11025, 0.012);  // less than the stream waits for before it starts
    EXPECT_TRUE(output->Play({1, 11025, 8}, tone.data(), tone.size()));
    EXPECT_GT(monitor.StopAndPeak(), 16000);
}

// More than the output writes ahead at once: written in parts, heard whole, and waited for.
TEST_F(PulseOutputTest, LongClipIsHeardWholeBeforePlayReturns) {
    constexpr double kSeconds = 1.6;  // the output writes a second ahead
    std::unique_ptr<WaveOutput> output = OpenPulseWaveOutput();
    ASSERT_NE(output, nullptr);
    const Bytes tone = Tone(16, 22050, kSeconds);
    ASSERT_TRUE(output->Play({1, 22050, 16}, tone.data(), tone.size()));  // the sink settles
    MonitorRecording monitor;
    ASSERT_TRUE(monitor.Start());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(output->Play({1, 22050, 16}, tone.data(), tone.size()));
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::duration<double>(kSeconds));  // it cannot be heard sooner
    EXPECT_NEAR(LoudSpan(monitor.Stop()), kSeconds, 0.05);
}

TEST_F(PulseOutputTest, AlsaOutputIsHeardThroughThePulsePlugin) {
    std::unique_ptr<WaveOutput> output = OpenAlsaWaveOutput("pulse");
    if (!output) GTEST_SKIP() << "ALSA's PulseAudio plugin (libasound2-plugins) is not installed";
    const Bytes tone8 = Tone(8, 11025, 0.2);
    const Bytes tone16 = Tone(16, 22050, 0.2);
    {
        MonitorRecording monitor;
        ASSERT_TRUE(monitor.Start());
        EXPECT_TRUE(output->Play({1, 11025, 8}, tone8.data(), tone8.size()));
        EXPECT_GT(monitor.StopAndPeak(), 16000);
    }
    {
        MonitorRecording monitor;
        ASSERT_TRUE(monitor.Start());
        EXPECT_TRUE(output->Play({1, 22050, 16}, tone16.data(), tone16.size()));
        EXPECT_GT(monitor.StopAndPeak(), 16000);
    }
}

TEST_F(PulseOutputTest, StreamIsKeptUntilTheFormatChanges) {
    const std::set<std::string> before = SinkInputs();
    std::unique_ptr<WaveOutput> output = OpenPulseWaveOutput();
    ASSERT_NE(output, nullptr);
    const Bytes tone8 = Tone(8, 11025, 0.05);
    const Bytes tone16 = Tone(16, 22050, 0.05);

    ASSERT_TRUE(output->Play({1, 11025, 8}, tone8.data(), tone8.size()));
    const std::string first = OnlyNewInput(before);
    ASSERT_TRUE(output->Play({1, 11025, 8}, tone8.data(), tone8.size()));
    EXPECT_EQ(OnlyNewInput(before), first);
    ASSERT_TRUE(output->Play({1, 22050, 16}, tone16.data(), tone16.size()));
    const std::string reopened = OnlyNewInput(before);
    EXPECT_NE(reopened, first);
    output->Stop();
    EXPECT_EQ(OnlyNewInput(before), reopened);
}

TEST(PulseOutputWithoutServerTest, GivesNoOutput) {
    const char* old = std::getenv("PULSE_SERVER");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("PULSE_SERVER", "unix:/nonexistent/sorone/native", 1);
    EXPECT_EQ(OpenPulseWaveOutput(), nullptr);
    if (saved)
        setenv("PULSE_SERVER", saved->c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

}  // namespace
