#include "platform/reverse_conversion.h"

#include <cstring>

#include "platform/heap.h"
#include "platform/ime.h"

bool GetFirstReverseConversion(HWND hWnd, LPCSTR text, std::string& candidate) {
    bool found = false;
    HIMC hIMC = ImmGetContext(hWnd);
    HKL hKL = GetKeyboardLayout(0);
    const DWORD size = ImmGetConversionListA(hKL, hIMC, text, nullptr, 0, GCL_REVERSECONVERSION);
    if (size != 0) {
        auto* list =
            static_cast<LPCANDIDATELIST>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size));
        if (list) {
            ImmGetConversionListA(hKL, hIMC, text, list, size, GCL_REVERSECONVERSION);
            // The block is read as it stands: a request that filled nothing leaves a count of 0.
            // An offset or string that would lie outside the block is not read.
            if (size >= sizeof(CANDIDATELIST) && list->dwCount >= 1 && list->dwOffset[0] < size) {
                const char* first = reinterpret_cast<const char*>(list) + list->dwOffset[0];
                candidate.assign(first, strnlen(first, size - list->dwOffset[0]));
                found = true;
            }
            HeapFree(GetProcessHeap(), 0, list);
        }
    }
    ImmReleaseContext(hWnd, hIMC);
    return found;
}
