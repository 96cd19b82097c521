#include "frame/module.h"

HINSTANCE ModuleInstance;

BOOL ModuleEntry(HINSTANCE instance, DWORD reason) {
    if (reason == DLL_PROCESS_ATTACH)
        ModuleInstance = instance;
    // Never refuse to load: the runtime would drop the whole course.
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    return ModuleEntry(instance, reason);
}
