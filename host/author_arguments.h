// The arguments of the extensions' functions as the notes for authors name them (each
// extension's author-notes.md, which docs/functions.md is made from), generated at build time:
// where a descriptor's usage line leaves arguments out, the runtime's messages name them from
// here. No Windows here.
#pragma once

#include <string>

#include "host/descriptor.h"

struct NotedArgument {
    const char* name;  // "font height"
    const char* kind;  // "string", "number" or "window handle"
    const char* what;  // "in pixels"; "" when the note says no more
};

struct NotedFunction {
    const char* name;
    const char* letters;  // as the table lists them ("V" for none)
    int first, count;     // its arguments in the table of arguments
};

// The noted argument i (from 0) of a function, when the function is one of the extensions'
// with these very letters; null otherwise (a test extension's function of the same name).
const NotedArgument* NotedArgumentOf(const FunctionDescriptor& function, size_t i);

// How many arguments the usage line (the descriptor text's first line) shows between its
// brackets: "EditboxDisplay(filename,  x_coord, ...)" 5, "EditboxGetText( )" and "(void)" 0;
// -1 when it shows no call at all.
int UsageArgumentCount(const FunctionDescriptor& function);
