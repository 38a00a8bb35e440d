/*
 * Walks a RIFF image's chunks once, front to back, and copies nothing: the returned view points
 * into the caller's memory, which must outlive it. Chunks other than the format and the samples
 * are stepped over, and the first "data" chunk ends the walk. sndPlaySoundA uses RiffImageSize as
 * the bound when the resources give none.
 */
#include "platform/wave_image.h"

#include <cstring>

namespace {

// Built byte by byte, so neither the alignment of p nor the host's byte order matters.
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::size_t RiffImageSize(const void* image) {
    const auto* p = static_cast<const std::uint8_t*>(image);
    if (!p || std::memcmp(p, "RIFF", 4) != 0) return 0;
    return std::size_t{Le32(p + 4)} + 8;
}

std::optional<WaveView> ParseWaveImage(const void* image, std::size_t available) {
    const auto* p = static_cast<const std::uint8_t*>(image);
    if (!p || available < 12) return std::nullopt;
    if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return std::nullopt;
    const std::size_t riffEnd = std::size_t{Le32(p + 4)} + 8;
    if (riffEnd > available || riffEnd < 12) return std::nullopt;

    std::optional<WaveFormat> format;
    std::size_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const std::uint8_t* chunk = p + pos;
        const std::size_t size = Le32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition keeps body within riffEnd, so this subtraction cannot wrap, as body +
        // size could with a 32-bit size_t.
        if (size > riffEnd - body) return std::nullopt;  // the chunk runs past the image
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return std::nullopt;
            const std::uint8_t* f = p + body;
            // A rate above the int range turns negative here and fails the range check below.
            WaveFormat wf{Le16(f + 2), static_cast<int>(Le32(f + 4)), Le16(f + 14)};
            const unsigned blockAlign = Le16(f + 12);
            if (Le16(f) != 1) return std::nullopt;  // only plain PCM
            if (wf.channels < 1 || wf.channels > 2) return std::nullopt;
            if (wf.bitsPerSample != 8 && wf.bitsPerSample != 16) return std::nullopt;
            if (wf.samplesPerSec < 1000 || wf.samplesPerSec > 192000) return std::nullopt;
            if (blockAlign != static_cast<unsigned>(wf.channels * wf.bitsPerSample / 8))
                return std::nullopt;
            format = wf;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return std::nullopt;  // samples before their format
            const std::size_t frame = std::size_t(format->channels * format->bitsPerSample / 8);
            // Drops a trailing partial frame: 1003 bytes of 16-bit stereo (4-byte frames) give
            // 1000.
            return WaveView{*format, p + body, size - size % frame};
        }
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}
