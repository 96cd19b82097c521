/*
 * Wraps a text in a movable block, leaving one lock on it if asked.
 */
#include "frame/string_handle.h"

#include "frame/movable.h"

HGLOBAL MakeStringHandle(const char* text, HandleLock lock) {
    HGLOBAL handle = NewTextBlock(text, 1);
    if (handle && lock == HandleLock::LockedOnce && !LockBlock(handle))
        FreeBlock(&handle);
    return handle;
}
