#include "frame/string_handle.h"

HGLOBAL MakeStringHandle(const char* text, HandleLock lock) {
    if (!text)
        text = "";
    const int length = lstrlenA(text);
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    if (!handle)
        return nullptr;
    char* block = static_cast<char*>(GlobalLock(handle));
    if (!block) {
        GlobalFree(handle);
        return nullptr;
    }
    CopyMemory(block, text, length + 1);
    if (lock == HandleLock::Unlocked)
        GlobalUnlock(handle);
    return handle;
}
