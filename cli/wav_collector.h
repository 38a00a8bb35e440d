#pragma once
// A sound output that plays nothing and instead gathers every clip it is given, back to back,
// as 16-bit mono samples at 22050 Hz, for writing one WAV file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wave_playback.h"

class WavCollector final : public WaveOutput {
public:
    static constexpr int kRate = 22050;

    bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) override;
    void Stop() override {}

    const std::vector<std::int16_t>& samples() const { return m_samples; }

    // Writes the gathered samples as a RIFF WAVE file; false if the file cannot be written.
    bool WriteFile(const std::string& path) const;

private:
    std::vector<std::int16_t> m_samples;
};
