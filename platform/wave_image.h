#pragma once
// Reading a complete RIFF WAVE file image held in memory.

#include <cstddef>
#include <cstdint>
#include <optional>

struct WaveFormat {
    int channels = 0;
    int samplesPerSec = 0;
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

struct WaveView {
    WaveFormat format;
    const std::uint8_t* data = nullptr;  // the samples of the "data" chunk, in place
    std::size_t size = 0;                // bytes of samples, a whole number of frames
};

// Checks that the bytes at image form a well-formed PCM WAVE ("RIFF", "WAVE", a "fmt " chunk
// with format tag 1, 8 or 16 bits, 1 or 2 channels, then a "data" chunk) and returns where its
// samples lie. Nothing past image + available, nor past the size the RIFF header gives, is read.
std::optional<WaveView> ParseWaveImage(const void* image, std::size_t available);

// The number of bytes the RIFF header at image says the image has (its size field plus 8), or
// 0 when the first eight bytes are not a RIFF header. Reads exactly eight bytes.
std::size_t RiffImageSize(const void* image);
