// Finding the runtime's window by its class names: the box's parent, and where every
// variable message of the box goes.
#pragma once

#include <windows.h>

void PrepareHostLookup();
HWND FindHostWindow();
extern "C" BOOL WINAPI FindZIZWindow(HWND window, LPARAM result);
