// The values the runtime provides to a script (read-only): the presentation area's position,
// window handles, the pointer, the system colours, the message boxes and what the tutorial
// window received. The README lists them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/runtime.h"
#include "host/variables.h"

// A window handle as a script's number.
Value HandleValue(HWND window);
// A colour as 0xRRGGBB, the way authors write colours.
std::int64_t Rgb(COLORREF colour);

// The value of a provided name; false when the runtime provides no such name.
bool ReadProvidedValue(Runtime& runtime, const std::string& name, Value* value);
// The provided names as the README writes them ("Windows.CLASS"), for suggestions.
std::vector<std::string> ProvidedValueNames();
