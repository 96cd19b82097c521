// The runtime's own functions a script calls like an extension's. Colours are 0xRRGGBB.
//   Pixel(x, y): the screen's colour at a presentation point;
//   CharPixel(n, dx, dy): the screen's colour dx, dy pixels right of and below the top left
//     corner of character n of the box, where the box's control places it;
//   Shown(colour): the colour the screen shows for a colour at the display's depth;
//   CharX(n), CharY(n): the presentation point of character n's top left corner.
#pragma once

#include <string>
#include <vector>

#include "host/descriptor.h"
#include "host/runtime.h"
#include "host/variables.h"

// Their descriptors, as an extension's would be.
const std::vector<FunctionDescriptor>& RuntimeFunctions();

// Calls one of them; the arguments already match its descriptor.
bool CallRuntimeFunction(Runtime& runtime, const std::string& name,
                         const std::vector<Value>& args, Value* result, std::string* error);
