// edit.dll as the runtime loads it, its imports watched: every block it asks for, every
// message box it would show, its heap and GDI use counted (tests/support), and its exports
// called as the runtime calls them.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/session/box_model.h"
#include "tests/session/steps.h"

namespace session {

// Every block the DLL asked for, in order, with its size; the message boxes it would have
// shown, as "caption: text".
extern std::vector<std::pair<HGLOBAL, SIZE_T>> allocations;
extern std::vector<std::string> messageBoxes;

struct Dll {
    HMODULE module = nullptr;
    bool shimmed = false;

    FARPROC Get(const char* name) const { return GetProcAddress(module, name); }
    void Load();
    LONG Create(const BoxArgs& args) const;
    LONG Erase() const;
};
extern Dll dll;

// One of the exports a step or a handler calls, its result taken over as the runtime does.
Result CallExport(const Step& step);

}  // namespace session
