/*
 * Builds locked string buffers on the movable blocks. TakeScratch begins a hold; ReleaseScratch or
 * HandOverScratch ends it and clears handle and address.
 */
#include "frame/scratch.h"

#include "frame/movable.h"

bool TakeScratch(ScratchBlock* block, int size) {
    block->size = size;
    block->handle = NewBlock(size);
    block->text = LockBlock(block->handle);
    // Also frees a block that was granted but could not be locked.
    if (!block->text)
        ReleaseScratch(block);
    return block->text != nullptr;
}

void CopyToScratch(ScratchBlock* block, const char* text) {
    if (block->text)
        lstrcpynA(block->text, text ? text : "", block->size);
}

void ReleaseScratch(ScratchBlock* block) {
    // Only a successful lock has to be undone. The fields are cleared afterwards, so a second
    // release finds nothing to do.
    if (block->handle && block->text)
        GlobalUnlock(block->handle);
    FreeBlock(&block->handle);
    block->text = nullptr;
}

HGLOBAL HandOverScratch(ScratchBlock* block) {
    HGLOBAL handle = block->handle;
    UnlockBlock(handle);
    block->handle = nullptr;
    block->text = nullptr;
    return handle;
}

bool ScratchClassNameIs(HWND window, int blockSize, int maxCount, const char* className) {
    ScratchBlock name;
    if (!TakeScratch(&name, blockSize))
        return className[0] == '\0';
    if (window)
        GetClassNameA(window, name.text, maxCount);
    const bool same = lstrcmpA(name.text, className) == 0;
    ReleaseScratch(&name);
    return same;
}
