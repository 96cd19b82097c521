#include "frame/scratch.h"

bool TakeScratch(ScratchBlock* block, int size) {
    block->size = size;
    block->text = nullptr;
    block->handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block->handle)
        block->text = static_cast<char*>(GlobalLock(block->handle));
    if (!block->text)
        ReleaseScratch(block);
    return block->text != nullptr;
}

void CopyToScratch(ScratchBlock* block, const char* text) {
    if (block->text)
        lstrcpynA(block->text, text ? text : "", block->size);
}

void ReleaseScratch(ScratchBlock* block) {
    if (block->handle) {
        if (block->text)
            GlobalUnlock(block->handle);
        GlobalFree(block->handle);
    }
    block->handle = nullptr;
    block->text = nullptr;
}

HGLOBAL HandOverScratch(ScratchBlock* block) {
    HGLOBAL handle = block->handle;
    if (handle)
        GlobalUnlock(handle);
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
