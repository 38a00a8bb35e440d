#include "cli/wav_file_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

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

void PutLe(std::uint8_t* out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The 44-byte header of a PCM WAVE file of dataBytes bytes of 16-bit mono samples.
void Header(std::uint8_t (&h)[44], std::uint32_t dataBytes) {
    const auto tag = [&h](int at, const char* four) {
        for (int i = 0; i < 4; ++i) h[at + i] = static_cast<std::uint8_t>(four[i]);
    };
    tag(0, "RIFF");
    PutLe(h + 4, 36 + dataBytes, 4);
    tag(8, "WAVE");
    tag(12, "fmt ");
    PutLe(h + 16, 16, 4);
    PutLe(h + 20, 1, 2);                         // PCM
    PutLe(h + 22, 1, 2);                         // mono
    PutLe(h + 24, WavFileWriter::kRate, 4);      // samples per second
    PutLe(h + 28, WavFileWriter::kRate * 2, 4);  // bytes per second
    PutLe(h + 32, 2, 2);                         // block align
    PutLe(h + 34, 16, 2);                        // bits per sample
    tag(36, "data");
    PutLe(h + 40, dataBytes, 4);
}

}  // namespace

WavFileWriter::~WavFileWriter() {
    if (m_file) std::fclose(m_file);
}

void WavFileWriter::Fail(Status status) {
    if (m_status != Status::Ok) return;
    m_status = status;
    m_errno = status == Status::CannotWrite ? errno : 0;
}

bool WavFileWriter::Open(const std::string& path) {
    m_path = path;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        Fail(Status::CannotWrite);
        return false;
    }
    // A regular file gets its sizes when it is complete; a pipe or a device, which cannot be
    // gone back over, says the largest size, as streamed WAV does, and is read to its end.
    struct stat st {};
    m_seekable = fstat(fileno(m_file), &st) == 0 && S_ISREG(st.st_mode);
    std::uint8_t h[44];
    Header(h, m_seekable ? 0 : static_cast<std::uint32_t>(kMaxDataBytes));
    if (std::fwrite(h, 1, sizeof h, m_file) != sizeof h) {
        Fail(Status::CannotWrite);
        return false;
    }
    return true;
}

bool WavFileWriter::Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) {
    if (!m_file || m_status != Status::Ok) return false;
    const std::size_t frameBytes = std::size_t(format.channels * format.bitsPerSample / 8);
    const std::size_t frames = bytes / frameBytes;
    // Linear interpolation between the input frames around each output sample's time. At
    // 11025 Hz every even output sample is an input sample as it is and every odd one lies
    // halfway to the next, so nothing of the clip is lost, and the mirror image above 5.5 kHz
    // that holding each sample twice would add is mostly filtered out.
    const std::size_t rate = std::size_t(format.samplesPerSec);
    const std::size_t outFrames = frames * kRate / rate;
    if (m_dataBytes + 2 * std::uint64_t{outFrames} > m_maxDataBytes) {
        Fail(Status::TooLarge);
        return false;
    }
    m_buffer.resize(2 * outFrames);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const std::size_t pos = i * rate;  // the output time in units of 1 / (rate * kRate) s
        const std::size_t src = pos / kRate;
        const std::size_t frac = pos % kRate;
        const int a = SampleAt(format, samples + src * frameBytes);
        const int b = src + 1 < frames ? SampleAt(format, samples + (src + 1) * frameBytes) : a;
        const auto mixed = (static_cast<long long>(a) * static_cast<long long>(kRate - frac) +
                            static_cast<long long>(b) * static_cast<long long>(frac)) /
                           kRate;
        PutLe(m_buffer.data() + 2 * i, static_cast<std::uint16_t>(mixed), 2);
    }
    if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
        Fail(Status::CannotWrite);
        return false;
    }
    m_dataBytes += m_buffer.size();
    return true;
}

WavFileWriter::Status WavFileWriter::Finish() {
    if (m_file && m_status == Status::Ok && m_seekable) {
        std::uint8_t h[44];
        Header(h, static_cast<std::uint32_t>(m_dataBytes));
        if (std::fseek(m_file, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, m_file) != sizeof h)
            Fail(Status::CannotWrite);
    }
    if (m_file) {
        if (std::fclose(m_file) != 0) Fail(Status::CannotWrite);
        m_file = nullptr;
        if (m_status != Status::Ok && m_seekable) std::remove(m_path.c_str());
    }
    return m_status;
}
