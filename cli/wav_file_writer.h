#pragma once
// A sound output that plays nothing and instead writes every clip it is given, back to back,
// into one WAV file (16-bit mono samples at 22050 Hz) as the clips come, so that a long reading
// takes no more memory than a short one.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/wave_playback.h"

class WavFileWriter final : public WaveOutput {
public:
    static constexpr int kRate = 22050;
    // The most bytes of samples that the 32-bit sizes of a WAV file's header can say.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFu - 36;

    enum class Status {
        Ok,
        CannotWrite,  // the file could not be created or written (errno() says why)
        TooLarge,     // the samples would pass maxDataBytes; the clip that would have is not in
    };

    explicit WavFileWriter(std::uint64_t maxDataBytes = kMaxDataBytes)
        : m_maxDataBytes(maxDataBytes) {}
    ~WavFileWriter() override;
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // Creates (or empties) the file at path and writes its header. False if it cannot.
    bool Open(const std::string& path);

    // Appends the clip, resampled to 22050 Hz by linear interpolation and mixed down to mono.
    // False, and nothing written, once the file has failed or would grow too large.
    bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) override;
    void Stop() override {}

    // Writes the header's sizes and closes the file; Ok if the whole file was written. On
    // failure the file is removed, as what it holds is not the reading.
    Status Finish();

    Status status() const { return m_status; }
    int error() const { return m_errno; }

private:
    void Fail(Status status);

    std::uint64_t m_maxDataBytes;
    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_seekable = false;
    std::uint64_t m_dataBytes = 0;
    Status m_status = Status::Ok;
    int m_errno = 0;
    std::vector<std::uint8_t> m_buffer;  // one clip's samples, little-endian
};
