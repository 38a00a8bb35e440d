#pragma once
// The input method: input contexts of windows, the keyboard layout, and the candidate lists of
// reverse conversion (text to its reading), answered by the kana reading engine.

#include "platform/win_types.h"

#define GCL_CONVERSION 1
#define GCL_REVERSECONVERSION 2

// A list of candidate strings in one block of memory: this header, then dwCount offsets (from
// the start of the block) to the NUL-terminated candidates, which follow in the same block.
struct CANDIDATELIST {
    DWORD dwSize;       // bytes of the whole block, strings included
    DWORD dwStyle;      // IME_CAND_READ for the readings of reverse conversion
    DWORD dwCount;      // number of candidates
    DWORD dwSelection;  // index of the selected candidate
    DWORD dwPageStart;  // index of the first candidate of the shown page
    DWORD dwPageSize;   // candidates on one page
    DWORD dwOffset[1];  // dwCount offsets, one per candidate
};
using LPCANDIDATELIST = CANDIDATELIST*;

#define IME_CAND_READ 0x0001

// The input context of a window. Null for a null window. Every context obtained here is given
// back with ImmReleaseContext.
HIMC ImmGetContext(HWND hWnd);
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);

// The keyboard layout of a thread (0: the calling thread): the Japanese layout with its IME.
HKL GetKeyboardLayout(DWORD idThread);

// With GCL_REVERSECONVERSION: the readings of lpSrc (CP932) as a candidate list in CP932, the
// first candidate being lpSrc with each word that holds a kanji replaced by its reading in
// hiragana. dwBufLen 0 asks for the size: the bytes the list needs. Otherwise the list is
// written into lpDst when dwBufLen is at least its size, and the size is returned; when the
// buffer is too small nothing is written. 0 when there is no conversion: another flag or layout,
// no text, or no dictionary. The context is not consulted; a null one is accepted.
DWORD ImmGetConversionListA(HKL hKL, HIMC hIMC, LPCSTR lpSrc, LPCANDIDATELIST lpDst, DWORD dwBufLen,
                            UINT uFlag);

namespace sorone::ime_testing {
// How many input contexts have been obtained and not released.
long LiveContextCount();
}  // namespace sorone::ime_testing
