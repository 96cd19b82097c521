// vlchild: the program the launcher tests run, inside the launcher's desktop.
//   vlchild report FILE          appends "WIDTH HEIGHT BITS PID": the screen as this process
//                                measures it
//   vlchild wait FILE EVENT      reports, then runs until the named event is set, exits 0
//   vlchild keep EVENT READY FILE  keeps the desktop alive with a window until EVENT is set;
//                                sets the named event READY once it is up and appends
//                                "WIDTH HEIGHT BITS" to FILE for every display change announced
//   vlchild resize WIDTH HEIGHT  switches the resolution itself (without the registry)
//   vlchild depth BITS           switches the colour depth alone (the resolution kept)
//   vlchild errormode FILE       appends its process error mode, as it started with it, in hex
//   vlchild restore              gives the display its registry mode
//   vlchild exit CODE            exits at once with CODE
// Waits end after a minute (the keeper after five; both stretched by TEST_TIME_SCALE) at the
// latest, so that a failed test leaves nothing behind.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/patience.h"

namespace {

const DWORD LONGEST_WAIT = Promptly(60000);

void Report(const char* path) {
    HDC screen = GetDC(nullptr);
    FILE* file = std::fopen(path, "a");
    if (file) {
        std::fprintf(file, "%d %d %d %lu\n", GetDeviceCaps(screen, HORZRES),
                     GetDeviceCaps(screen, VERTRES), GetDeviceCaps(screen, BITSPIXEL),
                     GetCurrentProcessId());
        std::fclose(file);
    }
    ReleaseDC(nullptr, screen);
}

const char* changeLog = nullptr;

LRESULT CALLBACK KeeperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE) {
        if (FILE* file = std::fopen(changeLog, "a")) {
            std::fprintf(file, "%u %u %u\n", LOWORD(lParam), HIWORD(lParam),
                         static_cast<unsigned>(wParam));
            std::fclose(file);
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Runs the thread's messages until the named event is set.
void KeepUntil(const char* name) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < LONGEST_WAIT * 5 &&
           MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    CloseHandle(event);
}

void AwaitEvent(const char* name) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name);
    WaitForSingleObject(event, LONGEST_WAIT);
    CloseHandle(event);
}

}  // namespace

int main(int argc, char** argv) {
    const char* command = argc > 1 ? argv[1] : "";
    if (!std::strcmp(command, "report") && argc == 3) {
        Report(argv[2]);
        return 0;
    }
    if (!std::strcmp(command, "wait") && argc == 4) {
        Report(argv[2]);
        AwaitEvent(argv[3]);
        return 0;
    }
    if (!std::strcmp(command, "keep") && argc == 5) {
        changeLog = argv[4];
        WNDCLASSA keeperClass = {};
        keeperClass.lpfnWndProc = KeeperProc;
        keeperClass.hInstance = GetModuleHandleA(nullptr);
        keeperClass.lpszClassName = "vlchildKeeper";
        RegisterClassA(&keeperClass);
        HWND window = CreateWindowA("vlchildKeeper", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, keeperClass.hInstance, nullptr);
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, argv[3]);
        SetEvent(ready);
        KeepUntil(argv[2]);
        CloseHandle(ready);
        DestroyWindow(window);
        return 0;
    }
    if (!std::strcmp(command, "resize") && argc == 4) {
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = std::atoi(argv[2]);
        mode.dmPelsHeight = std::atoi(argv[3]);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        return ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    if (!std::strcmp(command, "depth") && argc == 3) {
        HDC screen = GetDC(nullptr);
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = GetDeviceCaps(screen, HORZRES);
        mode.dmPelsHeight = GetDeviceCaps(screen, VERTRES);
        ReleaseDC(nullptr, screen);
        mode.dmBitsPerPel = std::atoi(argv[2]);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        return ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    if (!std::strcmp(command, "errormode") && argc == 3) {
        const UINT mode = SetErrorMode(0);
        SetErrorMode(mode);
        FILE* file = std::fopen(argv[2], "a");
        if (!file)
            return 1;
        std::fprintf(file, "%x\n", mode);
        std::fclose(file);
        return 0;
    }
    if (!std::strcmp(command, "restore") && argc == 2)
        return ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    if (!std::strcmp(command, "exit") && argc == 3)
        return std::atoi(argv[2]);
    std::fprintf(stderr, "vlchild: unknown command\n");
    return 2;
}
