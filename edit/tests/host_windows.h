// A small stand-in for the runtime's windows: a main window of class "ZIZMainClass" with a
// presentation child of class "ZIZ_PRS_CLASS", both answering the variable messages.
#pragma once

#include <windows.h>

#include "frame/tests/runtime_window.h"

struct HostWindows : RuntimeWindow {
    HWND main = nullptr;
    HWND presentation = nullptr;

    void Open(int left = 40, int top = 30) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        for (const char* name : {"ZIZMainClass", "ZIZ_PRS_CLASS"}) {
            wc.lpszClassName = name;
            RegisterClassA(&wc);
        }
        main = CreateWindowA("ZIZMainClass", "course", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             700, 560, nullptr, nullptr, wc.hInstance, nullptr);
        presentation = CreateWindowA("ZIZ_PRS_CLASS", "", WS_CHILD | WS_VISIBLE, left, top,
                                     640, 480, main, nullptr, wc.hInstance, nullptr);
        numbers = {{"WindowLeft", left}, {"WindowTop", top}};
        assignments.clear();
        reads.clear();
    }
    // Destroying an active top-level window costs wine seconds under a bare X server, so
    // tests share one pair of windows and make a new one only after a test destroyed it.
    void Ensure(int left = 40, int top = 30) {
        if (main && IsWindow(main) && presentation && IsWindow(presentation)) {
            numbers = {{"WindowLeft", left}, {"WindowTop", top}};
            assignments.clear();
            reads.clear();
            return;
        }
        Close();
        Open(left, top);
    }
    void Close() {
        if (main && IsWindow(main))
            DestroyWindow(main);
        main = presentation = nullptr;
    }
};

inline BOOL CALLBACK FindTopLevelEdit(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "edit") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The box that edit.dll made for this runtime: a child of the presentation window, or (as
// wine makes a popup child) a top-level EDIT window of this thread; null when none is up.
inline HWND FindBoxWindow(HWND presentation) {
    HWND box = FindWindowExA(presentation, nullptr, "Edit", nullptr);
    if (!box)
        EnumThreadWindows(GetCurrentThreadId(), FindTopLevelEdit, reinterpret_cast<LPARAM>(&box));
    return box;
}

// Lets queued messages (paints, focus changes) reach their windows.
inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
