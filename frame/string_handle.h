// String results ("S" in a descriptor): a movable global-heap block holding one NUL-terminated
// string. The runtime takes it over and frees it; the extension never touches it again.
#pragma once

#include <windows.h>

enum class HandleLock { Unlocked, LockedOnce };

// A new handle holding `text` (null counts as empty), or 0 when the heap refuses the block.
HGLOBAL MakeStringHandle(const char* text, HandleLock lock);
