#include "reading/reader.h"

#include "reading/kana_table.h"

namespace {

// Half-width katakana 0xA6 to 0xDD voiced as the full-width kana they stand for, given as the
// CP932 code of that kana; 0 where the byte has no kana (ｰ).
constexpr WORD kHalfWidthKana[0xDD - 0xA6 + 1] = {
    0x8392,                                  // ｦ ヲ
    0x8340, 0x8342, 0x8344, 0x8346, 0x8348,  // ｧｨｩｪｫ ァィゥェォ
    0x8383, 0x8385, 0x8387,                  // ｬｭｮ ャュョ
    0x8362,                                  // ｯ ッ
    0,                                       // ｰ
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349,  // ｱｲｳｴｵ
    0x834A, 0x834C, 0x834E, 0x8350, 0x8352,  // ｶｷｸｹｺ
    0x8354, 0x8356, 0x8358, 0x835A, 0x835C,  // ｻｼｽｾｿ
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367,  // ﾀﾁﾂﾃﾄ
    0x8369, 0x836A, 0x836B, 0x836C, 0x836D,  // ﾅﾆﾇﾈﾉ
    0x836E, 0x8371, 0x8374, 0x8377, 0x837A,  // ﾊﾋﾌﾍﾎ
    0x837D, 0x837E, 0x8380, 0x8381, 0x8382,  // ﾏﾐﾑﾒﾓ
    0x8384, 0x8386, 0x8388,                  // ﾔﾕﾖ
    0x8389, 0x838A, 0x838B, 0x838C, 0x838D,  // ﾗﾘﾙﾚﾛ
    0x838F, 0x8393,                          // ﾜﾝ
};

bool IsHalfWidthKatakana(BYTE b) { return b >= 0xA1 && b <= 0xDF; }

int HalfWidthClip(BYTE b) {
    if (b < 0xA6 || b > 0xDD) return SOUND_QUESTION;
    const WORD code = kHalfWidthKana[b - 0xA6];
    if (code == 0) return SOUND_QUESTION;
    const int clip = FindKanaSound(static_cast<BYTE>(code >> 8), static_cast<BYTE>(code & 0xFF));
    return clip < 0 ? SOUND_QUESTION : clip;
}

}  // namespace

ReaderChar ClassifyCharacter(const char* p) {
    const auto c = static_cast<BYTE>(p[0]);
    if (c < 0x80) return {SOUND_QUESTION, 1};
    if (IsHalfWidthKatakana(c)) return {HalfWidthClip(c), 1};
    const auto c2 = static_cast<BYTE>(p[1]);
    if (c2 == 0) return {SOUND_QUESTION, 1};  // a lone lead byte at the very end
    const int clip = FindKanaSound(c, c2);
    return {clip < 0 ? SOUND_QUESTION : clip, 2};
}

void ReaderTick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos, IReaderHost& host) {
    if (nIDEvent != TIMER_READ) return;

    if (nPos < strQueue.GetLength()) {
        const ReaderChar ch = ClassifyCharacter(static_cast<LPCSTR>(strQueue) + nPos);
        host.PlayReaderClip(ch.clip);
        nPos += ch.width;
    }
    if (nPos >= strQueue.GetLength()) ReaderStop(strQueue, nPos, host);
}

void ReaderStop(CString& strQueue, std::ptrdiff_t& nPos, IReaderHost& host) {
    strQueue.Empty();
    nPos = 0;
    host.StopReadTimer();
}
