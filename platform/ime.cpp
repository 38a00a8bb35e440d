#include "platform/ime.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "conversion/kana_reading.h"
#include "conversion/shared_kana_reading.h"
#include "platform/encoding.h"

struct HIMC__ {
    HWND window;
};

struct HKL__ {};

namespace {

HKL__ g_japaneseLayout;
std::atomic<long> g_liveContexts{0};

// The last text converted and its reading (CP932): a caller asks for the size and then for the
// list, and the text is converted once.
std::mutex g_lastMutex;
std::string g_lastSource;
std::string g_lastCandidate;

std::string Convert(const KanaReadingEngine& engine, LPCSTR source) {
    const std::size_t length = std::strlen(source);
    {
        std::lock_guard<std::mutex> lock(g_lastMutex);
        if (!g_lastSource.empty() && g_lastSource.size() == length &&
            g_lastSource.compare(0, length, source) == 0) {
            return g_lastCandidate;
        }
    }
    std::string candidate = Utf8ToCp932(engine.Read(Cp932ToUtf8(std::string_view(source, length))));
    std::lock_guard<std::mutex> lock(g_lastMutex);
    g_lastSource.assign(source, length);
    g_lastCandidate = candidate;
    return candidate;
}

// The list of one candidate: the header, one offset, then the string and its NUL; 0 for a
// reading too long for the list's 32-bit size, which is then no conversion (a size cut to 32
// bits would be a block too small for the string).
DWORD ListSize(const std::string& candidate) {
    const std::size_t size = sizeof(CANDIDATELIST) + candidate.size() + 1;
    return size > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(size);
}

}  // namespace

HIMC ImmGetContext(HWND hWnd) {
    if (!hWnd) return nullptr;
    ++g_liveContexts;
    return new HIMC__{hWnd};
}

BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC) {
    if (!hIMC || hIMC->window != hWnd) return FALSE;
    delete hIMC;
    --g_liveContexts;
    return TRUE;
}

HKL GetKeyboardLayout(DWORD /*idThread*/) { return &g_japaneseLayout; }

DWORD ImmGetConversionListA(HKL hKL, HIMC /*hIMC*/, LPCSTR lpSrc, LPCANDIDATELIST lpDst,
                            DWORD dwBufLen, UINT uFlag) {
    if (hKL != &g_japaneseLayout || uFlag != GCL_REVERSECONVERSION || !lpSrc || !*lpSrc) return 0;
    const KanaReadingEngine* engine = SharedKanaReadingEngine();
    if (!engine) return 0;
    const std::string candidate = Convert(*engine, lpSrc);
    const DWORD size = ListSize(candidate);
    if (size == 0 || dwBufLen == 0) return size;
    if (!lpDst || dwBufLen < size) return 0;

    lpDst->dwSize = size;
    lpDst->dwStyle = IME_CAND_READ;
    lpDst->dwCount = 1;
    lpDst->dwSelection = 0;
    lpDst->dwPageStart = 0;
    lpDst->dwPageSize = 1;
    lpDst->dwOffset[0] = sizeof(CANDIDATELIST);
    char* strings = reinterpret_cast<char*>(lpDst) + lpDst->dwOffset[0];
    std::memcpy(strings, candidate.c_str(), candidate.size() + 1);
    return size;
}

namespace sorone::ime_testing {
long LiveContextCount() { return g_liveContexts.load(); }
}  // namespace sorone::ime_testing
