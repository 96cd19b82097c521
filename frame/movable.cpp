#include "frame/movable.h"

#include <cstdint>

HGLOBAL NewBlock(SIZE_T size) {
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

HGLOBAL NewTextBlock(const char* text, int extra) {
    if (!text)
        text = "";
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
    const int length = TextLength(text);
    UnlockBlock(block);
    return length;
}

int TextLength(const char* text) {
    using Word = std::uintptr_t;
    const Word ones = ~Word(0) / 0xFF, highs = ones << 7;
    const char* p = text;
    // Up to a word boundary a byte at a time, then whole aligned words: an aligned word lies
    // within one page, so the bytes it holds behind the NUL can be read without fault (the
    // heap hands out blocks in whole words as well).
    for (; reinterpret_cast<Word>(p) % sizeof(Word); ++p)
        if (!*p)
            return static_cast<int>(p - text);
    for (;; p += sizeof(Word)) {
        Word word;
        CopyMemory(&word, p, sizeof word);
        if ((word - ones) & ~word & highs)  // some byte of it is 0
            break;
    }
    while (*p)
        ++p;
    return static_cast<int>(p - text);
}
