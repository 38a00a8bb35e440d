#pragma once
// Building RIFF WAVE images byte by byte for tests, including malformed ones.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wave_builder {

using Bytes = std::vector<std::uint8_t>;

inline void PutLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct Chunk {
    Chunk(std::string t, Bytes b, std::optional<std::uint32_t> size = {})
        : tag(std::move(t)), body(std::move(b)), declaredSize(size) {}
    std::string tag;
    Bytes body;
    std::optional<std::uint32_t> declaredSize;  // the size field, when it lies about the body
};

// The body of a "fmt " chunk. blockAlign 0 means the one that fits the other fields.
inline Bytes FmtBody(int tag, int channels, int rate, int bits, int blockAlign = 0) {
    if (blockAlign == 0) blockAlign = channels * bits / 8;
    Bytes b;
    PutLe(b, std::uint32_t(tag), 2);
    PutLe(b, std::uint32_t(channels), 2);
    PutLe(b, std::uint32_t(rate), 4);
    PutLe(b, std::uint32_t(rate * blockAlign), 4);
    PutLe(b, std::uint32_t(blockAlign), 2);
    PutLe(b, std::uint32_t(bits), 2);
    return b;
}

// "RIFF", its size (the real one unless given), "WAVE", then the chunks as they are listed.
inline Bytes Riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize = {},
                  const char* form = "WAVE") {
    Bytes body(form, form + 4);
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.tag.begin(), c.tag.end());
        PutLe(body, c.declaredSize.value_or(std::uint32_t(c.body.size())), 4);
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2 == 1) body.push_back(0);  // chunks are padded to even lengths
    }
    Bytes out{'R', 'I', 'F', 'F'};
    PutLe(out, riffSize.value_or(std::uint32_t(body.size())), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A plain PCM image: "fmt " then "data".
inline Bytes PcmImage(int channels, int rate, int bits, const Bytes& samples) {
    return Riff({{"fmt ", FmtBody(1, channels, rate, bits)}, {"data", samples}});
}

// n samples counting up from first, as 8-bit or 16-bit mono.
inline Bytes Ramp(int bits, std::size_t n, int first = 1) {
    Bytes b;
    for (std::size_t i = 0; i < n; ++i) PutLe(b, std::uint32_t(first + int(i)), bits / 8);
    return b;
}

// A sine of 440 Hz at three quarters of full scale, as 8-bit or 16-bit mono.
inline Bytes Tone(int bits, int rate, double seconds) {
    Bytes b;
    const int n = int(rate * seconds);
    for (int i = 0; i < n; ++i) {
        const double v = 0.75 * std::sin(2 * M_PI * 440.0 * i / rate);
        if (bits == 8)
            b.push_back(static_cast<std::uint8_t>(128 + std::lround(v * 127)));
        else
            PutLe(b, static_cast<std::uint16_t>(std::lround(v * 32767)), 2);
    }
    return b;
}

}  // namespace wave_builder
