/*
 * Wraps the global heap so that a null handle or refused block comes out as null, 0 or no action.
 * Blocks are locked here only while their text is written, copied or measured.
 */
#include "frame/movable.h"

HGLOBAL NewBlock(SIZE_T size) {
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

HGLOBAL NewTextBlock(const char* text, int extra) {
    if (!text)
        text = "";
    // The NUL is not part of lstrlenA's count: "passage" with an extra of 1 takes 7 + 1 = 8 bytes,
    // and an extra of 0 is raised to 1.
    return NewTextBlockOfSize(text, lstrlenA(text) + (extra < 1 ? 1 : extra));
}

HGLOBAL NewTextBlockOfSize(const char* text, SIZE_T size) {
    HGLOBAL block = NewBlock(size);
    char* copy = LockBlock(block);
    if (!copy) {
        FreeBlock(&block);
        return nullptr;
    }
    lstrcpynA(copy, text ? text : "", static_cast<int>(size));
    UnlockBlock(block);
    return block;
}

HGLOBAL CopyTextBlock(HGLOBAL block, int extra) {
    const char* text = LockBlock(block);
    if (!text)
        return nullptr;
    HGLOBAL copy = NewTextBlock(text, extra);
    UnlockBlock(block);
    return copy;
}

char* LockBlock(HGLOBAL block) {
    return block ? static_cast<char*>(GlobalLock(block)) : nullptr;
}

void UnlockBlock(HGLOBAL block) {
    if (block)
        GlobalUnlock(block);
}

void FreeBlock(HGLOBAL* block) {
    if (*block)
        GlobalFree(*block);
    *block = nullptr;
}

int BlockTextLength(HGLOBAL block) {
    const char* text = LockBlock(block);
    if (!text)
        return 0;
    const int length = lstrlenA(text);
    UnlockBlock(block);
    return length;
}
