// What every extension's module frame keeps: its instance handle, stored at process attach.
#pragma once

#include <windows.h>

extern HINSTANCE ModuleInstance;

// The entry routine's decision, kept apart from DllMain so that tests can call it.
BOOL ModuleEntry(HINSTANCE instance, DWORD reason);
