#include "frame/movable.h"

HGLOBAL NewBlock(SIZE_T size) {
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

HGLOBAL NewTextBlock(const char* text, int extra) {
    if (!text)
        text = "";
    const int length = lstrlenA(text);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + (extra < 1 ? 1 : extra));
    char* copy = LockBlock(block);
    if (!copy) {
        FreeBlock(&block);
        return nullptr;
    }
    CopyMemory(copy, text, length + 1);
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
