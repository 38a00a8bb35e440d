#include "reading/natural_reader.h"

#include <algorithm>

#include "reading/half_width_kana.h"
#include "reading/kana_table.h"
#include "reading/natural_clips.h"

namespace {

constexpr WORD kLongVowelMark = 0x815B;         // ー
constexpr BYTE kHalfWidthLongVowelMark = 0xB0;  // ｰ
constexpr int kClipN = 47;                      // ん

WORD Code(const char* p) {
    return static_cast<WORD>((static_cast<BYTE>(p[0]) << 8) | static_cast<BYTE>(p[1]));
}

// The kana that code stands for with the voiced mark (semi: the half-voiced mark), or 0. Only
// for the katakana that half-width kana stand for: カ to ト and ハ to ホ have their voiced kana
// right after them, the half-voiced one after that; ウ gives ヴ.
WORD VoicedKatakana(WORD code, bool semi) {
    if (code == 0x8345) return semi ? 0 : 0x8394;  // ウ ヴ
    const bool haRow = code == 0x836E || code == 0x8371 || code == 0x8374 || code == 0x8377 ||
                       code == 0x837A;  // ハ ヒ フ ヘ ホ
    if (haRow) return static_cast<WORD>(code + (semi ? 2 : 1));
    if (semi) return 0;
    const bool kaToTo = (code >= 0x834A && code <= 0x8361 && code % 2 == 0) || code == 0x8363 ||
                        code == 0x8365 || code == 0x8367;  // カ..チ ツ テ ト
    return kaToTo ? static_cast<WORD>(code + 1) : 0;
}

// The vowel clip (0 to 4) of a small kana, or -1 when code is not one.
int SmallKanaVowel(WORD code) {
    switch (code) {
        case 0x829F:
        case 0x8340:
        case 0x82E1:
        case 0x8383:
        case 0x82EC:
        case 0x838E:
            return 0;  // ぁ ァ ゃ ャ ゎ ヮ
        case 0x82A1:
        case 0x8342:
            return 1;  // ぃ ィ
        case 0x82A3:
        case 0x8344:
        case 0x82E3:
        case 0x8385:
            return 2;  // ぅ ゥ ゅ ュ
        case 0x82A5:
        case 0x8346:
            return 3;  // ぇ ェ
        case 0x82A7:
        case 0x8348:
        case 0x82E5:
        case 0x8387:
            return 4;  // ぉ ォ ょ ョ
        default:
            return -1;
    }
}

// The clip a ー after clip holds: its vowel, ん itself, nothing after the question or a pause.
int VowelOf(int clip) {
    if (clip >= NATURAL_CLIP_FIRST && clip < NATURAL_CLIP_END)
        return g_naturalClips[clip - NATURAL_CLIP_FIRST].vowel;
    if (clip < 0 || clip > kClipN) return -1;
    if (clip == kClipN) return kClipN;
    if (clip == 45) return 0;                       // わ
    if (clip == 46) return 4;                       // を
    return clip < 35 ? clip % 5 : (clip - 35) % 5;  // the や row has い and え; ら row
}

// The kana at p as a full-width code and its width in bytes, voiced marks of half-width kana
// taken in; code 0 for anything that is not a double-byte character or half-width kana.
struct Kana {
    WORD code;
    int width;
    bool longMark;
};

Kana ReadKana(const char* p) {
    const auto b = static_cast<BYTE>(p[0]);
    if (b < 0x80) return {0, 1, false};
    if (IsHalfWidthKatakana(b)) {
        if (b == kHalfWidthLongVowelMark) return {0, 1, true};
        const WORD code = HalfWidthKanaCode(b);
        if (code == 0) return {0, 1, false};
        const auto mark = static_cast<BYTE>(p[1]);
        if (mark == HALF_WIDTH_VOICED_MARK || mark == HALF_WIDTH_SEMI_VOICED_MARK) {
            const WORD voiced = VoicedKatakana(code, mark == HALF_WIDTH_SEMI_VOICED_MARK);
            if (voiced != 0) return {voiced, 2, false};
        }
        return {code, 1, false};
    }
    if (p[1] == '\0') return {0, 1, false};  // a lone lead byte at the very end
    const WORD code = Code(p);
    return {code, 2, code == kLongVowelMark};
}

// The small kana right at p, as a code and width, or code 0.
Kana ReadSmallKana(const char* p) {
    const auto b = static_cast<BYTE>(p[0]);
    if (b >= 0xA7 && b <= 0xAE) return {HalfWidthKanaCode(b), 1, false};  // ｧ to ｮ
    if (b < 0x80 || IsHalfWidthKatakana(b) || p[1] == '\0') return {0, 0, false};
    const WORD code = Code(p);
    return SmallKanaVowel(code) >= 0 ? Kana{code, 2, false} : Kana{0, 0, false};
}

int ParticleClip(WORD code) {
    switch (code) {
        case 0x82CD:
        case 0x836E:
            return 45;  // は ハ as わ
        case 0x82D6:
        case 0x8377:
            return 3;  // へ ヘ as え
        case 0x82F0:
        case 0x8392:
            return 4;  // を ヲ as お
        default:
            return -1;
    }
}

NaturalMora WithVowel(int clip, int width) { return {clip, width, VowelOf(clip)}; }

}  // namespace

NaturalMora ClassifyMora(const char* p, int vowelBefore, bool particle) {
    const Kana kana = ReadKana(p);
    if (kana.longMark) {
        if (vowelBefore >= 0) return {vowelBefore, kana.width, vowelBefore};
        return {SOUND_QUESTION, kana.width, -1};
    }
    if (kana.code != 0) {
        if (particle) {
            if (const int clip = ParticleClip(kana.code); clip >= 0)
                return WithVowel(clip, kana.width);
        }
        const Kana small = ReadSmallKana(p + kana.width);
        if (small.code != 0) {
            if (const int clip = FindNaturalSound(kana.code, small.code); clip >= 0)
                return WithVowel(clip, kana.width + small.width);
        }
        if (const int clip = FindNaturalSound(kana.code, 0); clip >= 0)
            return WithVowel(clip, kana.width);
        if (const int vowel = SmallKanaVowel(kana.code); vowel >= 0)
            return WithVowel(vowel, kana.width);
    }
    const ReaderChar ch = ClassifyCharacter(p);
    return WithVowel(ch.clip, ch.width);
}

void NaturalReaderTick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos,
                       NaturalReaderState& state, IReaderHost& host) {
    if (nIDEvent != TIMER_READ) return;

    // Back at the start after a mora was voiced: the host has begun another text without this
    // state (a reading stopped short, then a drop), so what it held was the old text's.
    if (nPos == 0 && state.moraEnd > 0) state = NaturalReaderState{};

    if (nPos < strQueue.GetLength()) {
        const int vowelBefore = state.moraEnd == nPos ? state.vowel : -1;
        const bool particle =
            std::binary_search(state.particles.begin(), state.particles.end(), nPos);
        const NaturalMora mora =
            ClassifyMora(static_cast<LPCSTR>(strQueue) + nPos, vowelBefore, particle);
        host.ReaderVoicing(nPos, mora.width);
        host.PlayReaderClip(mora.clip);
        nPos += mora.width;
        state.moraEnd = nPos;
        state.vowel = mora.vowel;
    }
    if (nPos >= strQueue.GetLength()) {
        strQueue.Empty();
        nPos = 0;
        state = NaturalReaderState{};
        host.StopReadTimer();
    }
}

bool IsVoicedParticle(std::string_view reading) {
    return reading.size() == 2 && ParticleClip(Code(reading.data())) >= 0;
}
