#include "platform/wave_playback.h"

#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/resource.h"
#include "platform/system_wave_output.h"

namespace {

// 20 ms of silence in format (8-bit samples are unsigned: their silence is 0x80).
std::vector<std::uint8_t> Silence(const WaveFormat& format) {
    const std::size_t frameBytes =
        static_cast<std::size_t>(format.channels) * (format.bitsPerSample == 8 ? 1 : 2);
    const std::size_t frames = static_cast<std::size_t>(format.samplesPerSec) / 50;
    return std::vector<std::uint8_t>(frames * frameBytes, format.bitsPerSample == 8 ? 0x80 : 0);
}

struct OutputSlot {
    WaveOutput* chosen = nullptr;  // what sndPlaySoundA plays through
    bool overridden = false;
    std::unique_ptr<WaveOutput> system;  // the default output, opened once and kept
    bool systemTried = false;
    // The default output being opened ahead of its first use; waited for at the first use (or
    // at exit), so that no thread outlives the slot.
    std::future<std::unique_ptr<WaveOutput>> opening;

    // The output in use, without opening the default one.
    WaveOutput* Opened() const { return overridden ? chosen : system.get(); }

    WaveOutput* Current() {
        if (overridden) return chosen;
        if (!systemTried) {
            systemTried = true;
            system = opening.valid() ? opening.get() : OpenSystemWaveOutput();
        }
        return system.get();
    }

    void OpenAhead(const WaveFormat& format) {
        if (overridden || systemTried || opening.valid()) return;
        try {
            opening = std::async(std::launch::async, [format] {
                std::unique_ptr<WaveOutput> output = OpenSystemWaveOutput();
                if (output) {
                    const std::vector<std::uint8_t> silence = Silence(format);
                    output->Play(format, silence.data(), silence.size());
                }
                return output;
            });
        } catch (const std::system_error&) {
            // No thread to spare: the output is opened at its first use instead.
        }
    }
};

OutputSlot& slot() {
    static OutputSlot s;
    return s;
}

}  // namespace

WaveOutput* SetWaveOutput(WaveOutput* output) {
    OutputSlot& s = slot();
    WaveOutput* previous = s.Opened();
    s.overridden = output != nullptr;
    s.chosen = output;
    return previous;
}

WaveOutput* CurrentWaveOutput() { return slot().Current(); }

void OpenWaveOutputAhead(const WaveFormat& format) { slot().OpenAhead(format); }

BOOL sndPlaySoundA(LPCSTR pszSound, UINT fuSound) {
    if (pszSound == nullptr) {
        // Nothing can be sounding on an output that has not been opened yet.
        if (WaveOutput* out = slot().Opened()) out->Stop();
        return TRUE;
    }
    if ((fuSound & SND_MEMORY) == 0) return FALSE;  // sounds by file or alias are not offered

    // A clip from the resources is bounded by its resource; any other image by its own header.
    std::size_t available = ResourceBytesFrom(pszSound);
    if (available == 0) available = RiffImageSize(pszSound);
    const std::optional<WaveView> wave = ParseWaveImage(pszSound, available);
    if (!wave) return FALSE;  // refused before any sound output is opened
    WaveOutput* out = CurrentWaveOutput();
    if (!out) return FALSE;
    return out->Play(wave->format, wave->data, wave->size) ? TRUE : FALSE;
}
