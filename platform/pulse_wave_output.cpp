#include "platform/pulse_wave_output.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <optional>

namespace {

// How much the server holds ahead of the speaker: short, so that a clip ends close to when
// its last sample has been written.
constexpr pa_usec_t kTargetLatencyUsec = 30'000;

// The format a stream is first opened with, before any clip has been seen.
constexpr WaveFormat kFirstFormat{1, 22050, 16};

struct SimpleDeleter {
    void operator()(pa_simple* s) const { pa_simple_free(s); }
};
using SimplePtr = std::unique_ptr<pa_simple, SimpleDeleter>;

pa_sample_spec SpecOf(const WaveFormat& format) {
    pa_sample_spec sampleSpec{};
    sampleSpec.format = format.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    sampleSpec.rate = static_cast<std::uint32_t>(format.samplesPerSec);
    sampleSpec.channels = static_cast<std::uint8_t>(format.channels);
    return sampleSpec;
}

SimplePtr OpenStream(const WaveFormat& format) {
    const pa_sample_spec sampleSpec = SpecOf(format);
    if (!pa_sample_spec_valid(&sampleSpec)) return nullptr;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUsec, &sampleSpec));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    return SimplePtr(pa_simple_new(nullptr, "sorone", PA_STREAM_PLAYBACK, nullptr, "kana",
                                   &sampleSpec, nullptr, &attr, &error));
}

class PulseWaveOutput final : public WaveOutput {
public:
    PulseWaveOutput(SimplePtr stream, const WaveFormat& format)
        : stream_(std::move(stream)), format_(format) {}

    bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) override {
        if (!stream_ || format != format_) {
            // The new stream is opened before the old one goes: while a stream with a small
            // latency stays connected, the server keeps its sink's latency small, and a clip on
            // the new stream is heard at once rather than after the sink's idle buffer.
            SimplePtr reopened = OpenStream(format);
            stream_ = std::move(reopened);
            if (!stream_) return false;
            format_ = format;
        }
        int error = 0;
        if ((bytes > 0 && pa_simple_write(stream_.get(), samples, bytes, &error) < 0) ||
            pa_simple_drain(stream_.get(), &error) < 0) {
            stream_.reset();  // the server went away; the next clip connects again
            return false;
        }
        return true;
    }

    void Stop() override {
        int error = 0;
        if (stream_ && pa_simple_flush(stream_.get(), &error) < 0) stream_.reset();
    }

private:
    SimplePtr stream_;
    WaveFormat format_;
};

}  // namespace

std::unique_ptr<WaveOutput> OpenPulseWaveOutput() {
    SimplePtr stream = OpenStream(kFirstFormat);
    if (!stream) return nullptr;
    return std::make_unique<PulseWaveOutput>(std::move(stream), kFirstFormat);
}
