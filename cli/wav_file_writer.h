#pragma once
// A sound output that plays nothing and instead writes every clip it is given, back to back,
// into one WAV file (16-bit mono samples at 22050 Hz) as the clips come, so that a long reading
// takes no more memory than a short one.
//
// A file is written beside its path under a name of its own and renamed over the path only once
// it is complete, so that a file already there stays as it was when writing fails (a full disk,
// a reading too long for the header). A link to a file is followed: its target is the one
// replaced. A pipe or a device at the path is written directly, as it cannot be renamed over.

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

    // Creates the file that becomes path and writes its header. False if it cannot.
    bool Open(const std::string& path);

    // Appends the clip, resampled to 22050 Hz by linear interpolation and mixed down to mono.
    // False, and nothing written, once the file has failed or would grow too large.
    bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) override;
    void Stop() override {}

    // Writes the header's sizes, closes the file and puts it at the path; Ok if the whole file
    // was written. On failure the file is removed, as what it holds is not the reading, and
    // whatever was at the path is left as it was.
    Status Finish();

    Status status() const { return m_status; }
    int error() const { return m_errno; }

private:
    void Fail(Status status);

    std::uint64_t m_maxDataBytes;
    // Removes the file being written when it is one of ours.
    void Discard();

    std::FILE* m_file = nullptr;
    std::string m_path;     // where the file goes when complete
    std::string m_written;  // the file being written: a name of its own beside m_path, or m_path
                            // itself for a pipe or a device
    bool m_seekable = false;
    std::uint64_t m_dataBytes = 0;
    Status m_status = Status::Ok;
    int m_errno = 0;
    std::vector<std::uint8_t> m_buffer;  // one clip's samples, little-endian
};
