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
