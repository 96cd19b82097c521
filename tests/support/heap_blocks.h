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
