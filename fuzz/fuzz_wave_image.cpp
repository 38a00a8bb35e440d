// The WAVE image check of the playback stand-in, over arbitrary bytes.
//
// The bytes lie in a heap block of exactly their size, so AddressSanitizer reports any read
// past what is available. Checked: an accepted image's samples lie inside the bytes and inside
// the size its RIFF header gives, are a whole number of frames, and have a format the output
// can play; every sample byte is read once, so a wrong range shows as an overflow.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_check.h"
#include "platform/wave_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto block = std::make_unique<std::uint8_t[]>(size);
    if (size) std::memcpy(block.get(), data, size);
    const std::uint8_t* image = block.get();

    if (size >= 8) {
        const std::size_t riff = RiffImageSize(image);
        FUZZ_CHECK((riff == 0) == (std::memcmp(image, "RIFF", 4) != 0));
    }

    const auto view = ParseWaveImage(image, size);
    if (!view) return 0;

    FUZZ_CHECK(size >= 12);
    const std::size_t riffEnd = RiffImageSize(image);
    FUZZ_CHECK(riffEnd <= size);
    FUZZ_CHECK(view->data >= image + 12);
    FUZZ_CHECK(view->data <= image + riffEnd);
    FUZZ_CHECK(view->size <= static_cast<std::size_t>(image + riffEnd - view->data));

    const WaveFormat& f = view->format;
    FUZZ_CHECK(f.channels == 1 || f.channels == 2);
    FUZZ_CHECK(f.bitsPerSample == 8 || f.bitsPerSample == 16);
    FUZZ_CHECK(f.samplesPerSec >= 1000 && f.samplesPerSec <= 192000);
    FUZZ_CHECK(view->size % static_cast<std::size_t>(f.channels * f.bitsPerSample / 8) == 0);

    unsigned sum = 0;
    for (std::size_t i = 0; i < view->size; ++i) sum += view->data[i];
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
