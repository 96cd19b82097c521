// A second process for the window tests: one hidden top-level window of the class given as
// the first argument (default "ZIZMainClass") and the title given as the second, kept until
// it is closed or a minute has passed. It counts the variable messages it receives and
// tells the count when sent ZIZWINDOW_COUNT_ASKS; it never reads the requests, which point
// into the sender's memory.
#include <windows.h>

#include "frame/host_protocol.h"
#include "tests/support/ziz_window.h"

namespace {

LRESULT asks;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case HOSTMSG_GETVAR:
    case HOSTMSG_SETVAR:
        ++asks;
        return 0;
    case ZIZWINDOW_COUNT_ASKS:
        return asks;
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    const char* className = argc > 1 ? argv[1] : "ZIZMainClass";
    const char* title = argc > 2 ? argv[2] : "";
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    if (!RegisterClassA(&wc))
        return 2;
    HWND window = CreateWindowA(className, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
    if (!window)
        return 3;
    SetTimer(window, 1, 60000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
