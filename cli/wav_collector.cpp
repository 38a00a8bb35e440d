#include "cli/wav_collector.h"

#include <cstdio>
#include <memory>

namespace {

std::int16_t SampleAt(const WaveFormat& f, const std::uint8_t* frame) {
    // Mix the channels of one frame down to one 16-bit sample.
    int sum = 0;
    for (int c = 0; c < f.channels; ++c) {
        if (f.bitsPerSample == 8) {
            sum += (int{frame[c]} - 128) * 256;  // 8-bit samples are unsigned
        } else {
            const std::uint8_t* p = frame + 2 * c;
            sum += static_cast<std::int16_t>(p[0] | (p[1] << 8));
        }
    }
    return static_cast<std::int16_t>(sum / f.channels);
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WavCollector::Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) {
    const std::size_t frameBytes = std::size_t(format.channels * format.bitsPerSample / 8);
    const std::size_t frames = bytes / frameBytes;
    // Linear interpolation between the input frames around each output sample's time. At
    // 11025 Hz every even output sample is an input sample as it is and every odd one lies
    // halfway to the next, so nothing of the clip is lost, and the mirror image above 5.5 kHz
    // that holding each sample twice would add is mostly filtered out.
    const std::size_t rate = std::size_t(format.samplesPerSec);
    const std::size_t outFrames = frames * kRate / rate;
    m_samples.reserve(m_samples.size() + outFrames);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const std::size_t pos = i * rate;  // the output time in units of 1 / (rate * kRate) s
        const std::size_t src = pos / kRate;
        const std::size_t frac = pos % kRate;
        const int a = SampleAt(format, samples + src * frameBytes);
        const int b = src + 1 < frames ? SampleAt(format, samples + (src + 1) * frameBytes) : a;
        const auto mixed = (static_cast<long long>(a) * static_cast<long long>(kRate - frac) +
                            static_cast<long long>(b) * static_cast<long long>(frac)) /
                           kRate;
        m_samples.push_back(static_cast<std::int16_t>(mixed));
    }
    return true;
}

bool WavCollector::WriteFile(const std::string& path) const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    std::vector<std::uint8_t> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    PutLe(header, 36 + dataBytes, 4);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(header, 16, 4);
    PutLe(header, 1, 2);          // PCM
    PutLe(header, 1, 2);          // mono
    PutLe(header, kRate, 4);      // samples per second
    PutLe(header, kRate * 2, 4);  // bytes per second
    PutLe(header, 2, 2);          // block align
    PutLe(header, 16, 2);         // bits per sample
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    PutLe(header, dataBytes, 4);

    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    std::vector<std::uint8_t> body;
    body.reserve(dataBytes);
    for (std::int16_t s : m_samples) PutLe(body, static_cast<std::uint16_t>(s), 2);
    if (std::fwrite(header.data(), 1, header.size(), f.get()) != header.size()) return false;
    if (!body.empty() && std::fwrite(body.data(), 1, body.size(), f.get()) != body.size())
        return false;
    return std::fclose(f.release()) == 0;
}
