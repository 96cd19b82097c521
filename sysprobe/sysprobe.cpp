// sysprobe: six questions a course asks about the machine. No state, nothing shown.
#include <windows.h>
#include <mmsystem.h>

#include "frame/scratch.h"
#include "sysprobe/probe_rules.h"

extern "C" LONG WINAPI Sysprobe() {
    return WaveDeviceResult(waveOutGetNumDevs());
}

extern "C" LONG WINAPI isThisWindows95() {
    return WindowsFamily(GetVersion());
}

extern "C" LONG WINAPI areWe32Bit() {
    return 1;
}

extern "C" LONG WINAPI getProcessor() {
    SYSTEM_INFO info = {};
    GetSystemInfo(&info);
    return ProcessorClass(info.dwProcessorType);
}

extern "C" LONG WINAPI getPhysMemSize() {
    MEMORYSTATUS status = {};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    return PhysicalMemoryResult(status.dwTotalPhys);
}

extern "C" LONG WINAPI isPackaged(HWND window) {
    if (!IsWindow(window))
        return 0;
    ScratchBlock className;
    if (!TakeScratch(&className, STRING_BLOCK_SIZE))
        return 0;
    GetClassNameA(window, className.text, 200);
    const bool isMain = lstrcmpA(className.text, "ZIZMainClass") == 0;
    ReleaseScratch(&className);
    return isMain ? 1 : 0;
}
