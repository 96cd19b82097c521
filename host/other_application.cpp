// Another application to switch to: its window lives on a thread of its own, so that switching
// to it deactivates the runtime as a switch to another program does.
#include "host/runtime.h"

namespace {

const char* const kOtherClass = "CourseHostOtherApplication";

struct OtherStart {
    HWND window;
    HANDLE ready;
};

DWORD WINAPI OtherApplicationThread(LPVOID parameter) {
    auto* start = static_cast<OtherStart*>(parameter);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kOtherClass;
    RegisterClassA(&wc);
    HWND window =
        CreateWindowA(kOtherClass, "Another application", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 780,
                      600, 220, 140, nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the creator goes on
    start->window = window;
    SetEvent(start->ready);
    // Runs until the process ends.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace

bool Runtime::ActivateOther(std::string* error) {
    if (!otherThread_) {
        // The other application's window lives on a thread of its own, so that switching to it
        // deactivates the runtime as a switch to another program does.
        OtherStart start = {nullptr, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        otherThread_ = CreateThread(nullptr, 0, OtherApplicationThread, &start, 0, nullptr);
        if (otherThread_)
            WaitForSingleObject(start.ready, INFINITE);  // the thread writes into `start`
        CloseHandle(start.ready);
        otherWindow_ = start.window;
    }
    if (!otherWindow_) {
        *error = "cannot open the other application's window";
        return false;
    }
    SetForegroundWindow(otherWindow_);
    Pump(100);
    if (GetForegroundWindow() != otherWindow_) {
        *error = "the other application's window did not come to the front";
        return false;
    }
    return true;
}
