// Scratch strings live in fixed-size movable global-heap blocks, locked while in use and
// released before the routine that took them returns, or handed over to a new owner.
#pragma once

#include <windows.h>

enum : int {
    NAME_BLOCK_SIZE = 60,    // variable names
    STRING_BLOCK_SIZE = 255, // paths, class names, string values
};

struct ScratchBlock {
    HGLOBAL handle;
    char* text;  // locked address, or null when the heap refused the block
    int size;
};

// Takes and locks a zeroed block; false (and nothing held) when the heap refuses it.
bool TakeScratch(ScratchBlock* block, int size);
// Copies `text` (null counts as empty), cut to fit the block and always NUL-terminated.
void CopyToScratch(ScratchBlock* block, const char* text);
// Unlocks and frees; safe on a block that was never granted.
void ReleaseScratch(ScratchBlock* block);
// Unlocks the block and gives its handle away (a result, a message's payload); the block is
// no longer the caller's to free.
HGLOBAL HandOverScratch(ScratchBlock* block);

// Whether `window`'s class name, read into a scratch block of `blockSize` bytes with at most
// `maxCount` bytes asked of the system, is `className` exactly. No window, or a refused
// block, reads as the empty name.
bool ScratchClassNameIs(HWND window, int blockSize, int maxCount, const char* className);
