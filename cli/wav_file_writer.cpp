#include "cli/wav_file_writer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// The path whose file the reading replaces: the target of a link (the link is kept), else path.
std::string FinalPath(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The mode a new file at path gets: that of the file there, else what the umask leaves of
// read and write for all, as a file that fopen created would have.
mode_t ModeFor(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

WavFileWriter::~WavFileWriter() {
    if (m_file) std::fclose(m_file);
    Discard();
}

void WavFileWriter::Discard() {
    if (!m_written.empty() && m_written != m_path) ::unlink(m_written.c_str());
    m_written.clear();
}

void WavFileWriter::Fail(Status status) {
    if (m_status != Status::Ok) return;
    m_status = status;
    m_errno = status == Status::CannotWrite ? errno : 0;
}

bool WavFileWriter::Open(const std::string& path) {
    m_path = FinalPath(path);
    struct stat st {};
    const bool special = ::stat(m_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (special) {
        m_written = m_path;
        m_file = std::fopen(m_path.c_str(), "wb");
    } else {
        // ".name.XXXXXX" in the same folder, so that the rename stays within one file system.
        const std::size_t slash = m_path.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : m_path.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
        std::string temp = folder + "." + name + ".XXXXXX";
        const int fd = ::mkstemp(temp.data());
        if (fd >= 0) {
            m_written = temp;
            ::fchmod(fd, ModeFor(m_path));
            m_file = ::fdopen(fd, "wb");
            if (!m_file) ::close(fd);
        }
    }
    if (!m_file) {
        Fail(Status::CannotWrite);
        Discard();
        return false;
    }
    // A regular file gets its sizes when it is complete; a pipe or a device, which cannot be
    // gone back over, says the largest size, as streamed WAV does, and is read to its end.
    m_seekable = !special;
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
        // On the disk before it takes the place of what was at the path.
        if (m_seekable && m_status == Status::Ok &&
            (std::fflush(m_file) != 0 || ::fsync(fileno(m_file)) != 0))
            Fail(Status::CannotWrite);
        if (std::fclose(m_file) != 0) Fail(Status::CannotWrite);
        m_file = nullptr;
        if (m_status == Status::Ok && m_written != m_path &&
            std::rename(m_written.c_str(), m_path.c_str()) != 0)
            Fail(Status::CannotWrite);
        if (m_status == Status::Ok) m_written.clear();
    }
    Discard();
    return m_status;
}
