// vlchild: the program the launcher tests run, inside the launcher's desktop.
//   vlchild report FILE          appends "WIDTH HEIGHT BITS PID" as this process sees the screen
//   vlchild wait FILE EVENT      reports, then runs until the named event is set, exits 0
//   vlchild keep EVENT READY     keeps the desktop alive with a window until EVENT is set;
//                                sets the named event READY once it is up
//   vlchild resize WIDTH HEIGHT  switches the resolution itself (without the registry), exits 0
//   vlchild exit CODE            exits at once with CODE
// Waits end after a minute at the latest, so that a failed test leaves nothing behind.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const DWORD LONGEST_WAIT = 60000;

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
    if (!std::strcmp(command, "keep") && argc == 4) {
        HWND window = CreateWindowA("STATIC", "vlchild keeper", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr);
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, argv[3]);
        SetEvent(ready);
        AwaitEvent(argv[2]);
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
    if (!std::strcmp(command, "exit") && argc == 3)
        return std::atoi(argv[2]);
    std::fprintf(stderr, "vlchild: unknown command\n");
    return 2;
}
