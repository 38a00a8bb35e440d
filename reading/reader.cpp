/*
 * Voices CP932 text one character per timer tick, using the question clip for whatever the kana
 * table does not cover. Queue and position belong to the caller and are changed in place.
 */
#include "reading/reader.h"

#include "reading/half_width_kana.h"
#include "reading/kana_table.h"

namespace {

int HalfWidthClip(BYTE b) {
    const WORD code = HalfWidthKanaCode(b);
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
    // Width 1 keeps the position from stepping over the terminating NUL.
    if (c2 == 0) return {SOUND_QUESTION, 1};  // a lone lead byte at the very end
    const int clip = FindKanaSound(c, c2);
    return {clip < 0 ? SOUND_QUESTION : clip, 2};
}

void ReaderTick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos, IReaderHost& host) {
    if (nIDEvent != TIMER_READ) return;

    if (nPos < strQueue.GetLength()) {
        const ReaderChar ch = ClassifyCharacter(static_cast<LPCSTR>(strQueue) + nPos);
        host.ReaderVoicing(nPos, ch.width);
        host.PlayReaderClip(ch.clip);
        nPos += ch.width;
    }
    // Checked after the move, so the tick that voices the last character also stops the timer, and
    // a tick on an empty queue stops it without playing.
    if (nPos >= strQueue.GetLength()) ReaderStop(strQueue, nPos, host);
}

void ReaderStop(CString& strQueue, std::ptrdiff_t& nPos, IReaderHost& host) {
    strQueue.Empty();
    nPos = 0;
    host.StopReadTimer();
}
