// cursorhop: puts the mouse pointer on a point given in presentation coordinates. No state.
#include <windows.h>

#include "frame/host_access.h"
#include "frame/host_protocol.h"
#include "frame/scratch.h"

namespace {

const int ENUM_CLASS_BLOCK = 30;

bool InThisProcess(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

// The focus window when it is the presentation, else a top-level window of its class in
// this process; none when there is no focus or its class cannot be read.
HWND HostWindowFromFocus() {
    HWND focus = GetFocus();
    if (!focus)
        return nullptr;
    ScratchBlock className;
    if (!TakeScratch(&className, STRING_BLOCK_SIZE))
        return nullptr;
    HWND found = nullptr;
    if (GetClassNameA(focus, className.text, STRING_BLOCK_SIZE - 1) > 0) {
        if (lstrcmpA(className.text, HOST_PRESENTATION_CLASS) == 0) {
            found = focus;
        } else {
            // Another process's window would read our request from its own address space.
            HWND topLevel = FindWindowA(className.text, nullptr);
            if (topLevel && InThisProcess(topLevel))
                found = topLevel;
        }
    }
    ReleaseScratch(&className);
    return found;
}

}  // namespace

extern "C" BOOL CALLBACK findAPWenum(HWND window, LPARAM target) {
    if (!ScratchClassNameIs(window, ENUM_CLASS_BLOCK, ENUM_CLASS_BLOCK - 1, HOST_MAIN_CLASS) ||
        !InThisProcess(window))
        return TRUE;
    *reinterpret_cast<HWND*>(target) = window;
    return FALSE;
}

// Where the origin requests go: the presentation with the focus, a top-level window of the
// focus window's class, or the calling thread's main window; none when all three fail.
HWND LocateHostWindow() {
    if (HWND window = HostWindowFromFocus())
        return window;
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findAPWenum, reinterpret_cast<LPARAM>(&window));
    return window;
}

extern "C" LONG WINAPI MoveMouse(LONG x, LONG y) {
    POINT point = {x, y};
    AddPresentationOrigin(LocateHostWindow(), &point);
    SetCursorPos(point.x, point.y);
    return 1;
}
