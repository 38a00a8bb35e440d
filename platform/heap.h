#pragma once
// The process heap: one zero-filled block at a time for the callers that ask the platform for
// memory by size (the IME's candidate list).

#include <cstddef>

#include "platform/win_types.h"

using SIZE_T = std::size_t;

#define HEAP_ZERO_MEMORY 0x00000008

// The heap of this process. Never null.
HANDLE GetProcessHeap();

// dwBytes bytes from hHeap, filled with zeros when dwFlags holds HEAP_ZERO_MEMORY. Null when
// hHeap is not the process heap or the memory is not there.
LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);

// Gives back a block that HeapAlloc returned. FALSE for a null block or another heap.
BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);

namespace sorone::heap_testing {
// Makes the next count calls of HeapAlloc fail, as they do when memory runs out.
void FailNextAllocations(int count);
// How many blocks are allocated and not yet freed.
long LiveBlockCount();
}  // namespace sorone::heap_testing
