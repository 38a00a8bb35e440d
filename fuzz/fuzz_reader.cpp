// The ticks of both readers, the default one and the natural one, over an arbitrary queue.
//
// Input: the initial queue up to the first NUL; if there is a NUL, the bytes after it (without
// their NULs, as the text sources append them) are appended while reading, after as many ticks
// as the byte after the NUL says, the way a drop appends to a busy or idle reader. The natural
// reader is given as particles every offset of the initial queue where the bytes of は, へ or
// を (hiragana or katakana) stand, whether or not a character starts there.
//
// Checked, for each reader: it never reads a byte past the end of the queue, voices one of its
// clips (0 to 48; the natural reader up to its last clip) with each tick that finds text, never
// moves back, never changes the queue before its last tick, stops after at most one tick per
// byte, and always ends idle: queue empty, position 0, timer stopped exactly once (and the
// natural reader's state reset).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "reading/natural_clips.h"
#include "reading/natural_reader.h"
#include "reading/reader.h"

namespace {

struct Host : IReaderHost {
    int clipEnd = SOUND_QUESTION + 1;  // one past the reader's last clip
    int clips = 0;
    int lastClip = -1;
    int stops = 0;
    void PlayReaderClip(int nClip) override {
        FUZZ_CHECK(nClip >= 0 && nClip < clipEnd);
        lastClip = nClip;
        ++clips;
    }
    void StopReadTimer() override { ++stops; }
};

std::string WithoutNuls(std::string_view bytes) {
    std::string s;
    for (char c : bytes)
        if (c != '\0') s.push_back(c);
    return s;
}

// What the queue holds while it is read, also kept in a heap block of exactly its length and
// its NUL: the reader's character at a position is classified there too, so that
// AddressSanitizer sees any read past that NUL even when the queue itself sits in
// std::string's inline buffer or has spare capacity.
struct ExactText {
    std::string bytes;
    std::unique_ptr<char[]> block;

    void Set(const CString& queue) {
        bytes = queue.str();
        block = std::make_unique<char[]>(bytes.size() + 1);
        std::memcpy(block.get(), bytes.c_str(), bytes.size() + 1);
    }
};

// The default reader: the character it will voice is ClassifyCharacter's.
struct DefaultReader {
    static constexpr int kMaxWidth = 2;
    ReaderChar Expected(const char* p, std::ptrdiff_t) const { return ClassifyCharacter(p); }
    void Tick(UINT id, CString& queue, std::ptrdiff_t& pos, Host& host) {
        ReaderTick(id, queue, pos, host);
    }
    bool Idle() const { return true; }
};

// The natural reader: the mora it will voice is ClassifyMora's, with the vowel of the mora
// before it and the particle tag at the position.
struct NaturalReader {
    static constexpr int kMaxWidth = 4;
    NaturalReaderState state;
    ReaderChar Expected(const char* p, std::ptrdiff_t pos) const {
        const int vowelBefore = state.moraEnd == pos ? state.vowel : -1;
        FUZZ_CHECK(vowelBefore == -1 || (vowelBefore >= 0 && vowelBefore <= 4) ||
                   vowelBefore == 47);
        const bool particle =
            std::find(state.particles.begin(), state.particles.end(), pos) != state.particles.end();
        const NaturalMora mora = ClassifyMora(p, vowelBefore, particle);
        return {mora.clip, mora.width};
    }
    void Tick(UINT id, CString& queue, std::ptrdiff_t& pos, Host& host) {
        NaturalReaderTick(id, queue, pos, state, host);
    }
    bool Idle() const {
        return state.particles.empty() && state.moraEnd == -1 && state.vowel == -1;
    }
};

// One tick with the checks around it. Returns true while the timer is still running.
template <class Reader>
bool CheckedTick(Reader& reader, CString& queue, std::ptrdiff_t& pos, Host& host,
                 const ExactText& text) {
    FUZZ_CHECK(queue.str() == text.bytes);  // only the last tick empties the queue
    const std::ptrdiff_t length = queue.GetLength();
    const std::ptrdiff_t posBefore = pos;
    const int clipsBefore = host.clips;
    const int stopsBefore = host.stops;
    const bool hadText = posBefore < length;
    ReaderChar expected{-1, 0};
    if (hadText) {
        expected = reader.Expected(text.block.get() + posBefore, posBefore);
        FUZZ_CHECK(expected.width >= 1 && expected.width <= Reader::kMaxWidth);
        FUZZ_CHECK(expected.width <= length - posBefore);
    }

    reader.Tick(TIMER_READ, queue, pos, host);

    FUZZ_CHECK(host.clips == clipsBefore + (hadText ? 1 : 0));
    if (hadText) FUZZ_CHECK(host.lastClip == expected.clip);
    if (host.stops != stopsBefore) {
        FUZZ_CHECK(host.stops == stopsBefore + 1);
        FUZZ_CHECK(queue.IsEmpty() && pos == 0 && reader.Idle());
        FUZZ_CHECK(!hadText || posBefore + expected.width >= length);
        return false;
    }
    FUZZ_CHECK(hadText && pos == posBefore + expected.width && pos < length);
    return true;
}

// Where the bytes of は, へ or を stand in text, at any offset.
std::vector<std::ptrdiff_t> ParticleBytes(std::string_view text) {
    std::vector<std::ptrdiff_t> offsets;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (IsVoicedParticle(text.substr(i, 2))) offsets.push_back(static_cast<std::ptrdiff_t>(i));
    return offsets;
}

template <class Reader>
void ReadThrough(std::string_view input) {
    const std::size_t nul = input.find('\0');
    const std::string_view first = input.substr(0, nul);
    std::string_view later;
    std::size_t appendAfter = 0;
    if (nul != std::string_view::npos && nul + 1 < input.size()) {
        appendAfter = static_cast<unsigned char>(input[nul + 1]) % 64;
        later = input.substr(nul + 2);
    }

    // Built from exactly these bytes, so a queue longer than std::string's inline buffer lies in
    // a heap block of its length plus the NUL.
    CString queue{first};
    std::ptrdiff_t pos = 0;
    Host host;
    Reader reader;
    if constexpr (std::is_same_v<Reader, NaturalReader>) {
        host.clipEnd = NATURAL_CLIP_END;
        reader.state.particles = ParticleBytes(first);
    }

    // Ticks of other timers change nothing.
    reader.Tick(TIMER_READ + 1, queue, pos, host);
    reader.Tick(0, queue, pos, host);
    FUZZ_CHECK(queue == CString{first} && pos == 0 && host.clips == 0 && host.stops == 0);

    // The source armed the timer after filling the queue; a drop re-arms it. Each arming of an
    // idle reader is one reading that ends with one stop; arming a running timer replaces it.
    std::size_t bytesQueued = first.size();
    std::size_t ticks = 0;
    int readings = 1;
    ExactText text;
    text.Set(queue);
    bool running = true;
    bool appendDue = nul != std::string_view::npos;
    while (running || appendDue) {
        if (appendDue && (ticks == appendAfter || !running)) {
            const std::string more = WithoutNuls(later);
            queue += more.c_str();
            text.Set(queue);
            bytesQueued += more.size();
            if (!running) ++readings;
            running = true;
            appendDue = false;
        }
        running = CheckedTick(reader, queue, pos, host, text);
        ++ticks;
        // A tick that finds text moves at least one byte on; one that finds none stops.
        FUZZ_CHECK(ticks <= bytesQueued + static_cast<std::size_t>(readings));
    }

    FUZZ_CHECK(queue.IsEmpty() && pos == 0);
    FUZZ_CHECK(host.stops == readings);
    FUZZ_CHECK(static_cast<std::size_t>(host.clips) <= bytesQueued);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadThrough<DefaultReader>(input);
    ReadThrough<NaturalReader>(input);
    return 0;
}
