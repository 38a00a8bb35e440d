/*
 * Serves the heap calls from the C library's allocator, accepting only the one handle made from a
 * static object's address. Two atomic counters shared by the calls let tests force failures and
 * count live blocks.
 */
#include "platform/heap.h"

#include <atomic>
#include <cstdlib>

namespace {

struct ProcessHeap {};
ProcessHeap g_processHeap;

std::atomic<int> g_failNext{0};
std::atomic<long> g_liveBlocks{0};

// The handle is only compared, never dereferenced.
HANDLE ProcessHeapHandle() { return reinterpret_cast<HANDLE>(&g_processHeap); }

}  // namespace

HANDLE GetProcessHeap() { return ProcessHeapHandle(); }

LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
    if (hHeap != ProcessHeapHandle()) return nullptr;
    int pending = g_failNext.load();
    while (pending > 0) {
        // A failed exchange reloads pending, so concurrent callers each use up one failure: after
        // a count of 2, two calls return null.
        if (g_failNext.compare_exchange_weak(pending, pending - 1)) return nullptr;
    }
    // A block of 0 bytes is still a distinct block that HeapFree accepts.
    void* block = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(dwBytes ? dwBytes : 1, 1)
                                               : std::malloc(dwBytes ? dwBytes : 1);
    if (block) ++g_liveBlocks;
    return block;
}

BOOL HeapFree(HANDLE hHeap, DWORD /*dwFlags*/, LPVOID lpMem) {
    if (hHeap != ProcessHeapHandle() || !lpMem) return FALSE;
    std::free(lpMem);
    --g_liveBlocks;
    return TRUE;
}

namespace sorone::heap_testing {
void FailNextAllocations(int count) { g_failNext = count; }
long LiveBlockCount() { return g_liveBlocks.load(); }
}  // namespace sorone::heap_testing
