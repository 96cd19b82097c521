// Counting the blocks in use on the process heap, which also holds the data of global-heap
// blocks: a routine that leaks a scratch block per call shows as growth over many calls.
#pragma once

#include <windows.h>

inline long BusyHeapBlocks() {
    HANDLE heap = GetProcessHeap();
    long busy = 0;
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            ++busy;
    }
    HeapUnlock(heap);
    return busy;
}

// How many more blocks are in use after `calls` runs of `call(i)`: a few are noise, one a
// call is a leak.
template <typename Call>
long HeapGrowthOver(int calls, Call call) {
    const long before = BusyHeapBlocks();
    for (int i = 0; i < calls; ++i)
        call(i);
    return BusyHeapBlocks() - before;
}
