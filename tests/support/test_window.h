// A window for the Windows tests: its class registered on first use with `proc`, top-level
// and hidden (a shown window costs seconds to close under wine without a window manager), or
// a visible child of `parent`.
#pragma once

#include <windows.h>

inline HWND MakeTestWindow(const char* className, WNDPROC proc, HWND parent = nullptr) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, "", parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW, 0, 0,
                         100, 100, parent, nullptr, wc.hInstance, nullptr);
}
