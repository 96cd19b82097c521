// sysprobe: six questions a course asks about the machine. No state, nothing shown.
#include <windows.h>
#include <mmsystem.h>

#include "frame/host_protocol.h"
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
    // dwTotalPhys is pointer-sized, so a 64-bit build can pass more than 32 bits here and leaves
    // the clamping to the rule.
    return PhysicalMemoryResult(status.dwTotalPhys);
}

extern "C" LONG WINAPI isPackaged(HWND window) {
    // Null and destroyed handles answer 0 here, before the class name is read.
    if (!IsWindow(window))
        return 0;
    // The match is case-sensitive, and a name that cannot be read counts as no match.
    return ScratchClassNameIs(window, STRING_BLOCK_SIZE, 200, HOST_MAIN_CLASS) ? 1 : 0;
}
