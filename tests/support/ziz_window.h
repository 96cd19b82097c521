// Starting and asking the window helper of the tests (lxqshort/tests/ziz_window.cpp): a
// top-level window in a second process.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/patience.h"

// Sent to the helper's window: answers how many variable messages it has received.
enum : UINT { ZIZWINDOW_COUNT_ASKS = WM_APP + 1 };

struct ZizWindowProcess {
    PROCESS_INFORMATION process;
    HWND window;
};

// Starts bin/ziz_window.exe (the working directory) with a window of `className` and a title
// of its own, and waits patiently for the window; window is 0 when it never came.
inline ZizWindowProcess StartZizWindow(const char* className) {
    ZizWindowProcess helper = {};
    static int started;
    const std::string title = "ziz helper " + std::to_string(GetCurrentProcessId()) + "." +
                              std::to_string(++started);
    std::string commandLine = "ziz_window.exe " + std::string(className) + " \"" + title + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &helper.process))
        return helper;
    WaitFor(Patiently(), [&] { return (helper.window = FindWindowA(className, title.c_str())) != nullptr; });
    return helper;
}

// True when the helper ended within `milliseconds`.
inline bool ZizWindowEnded(const ZizWindowProcess& helper, DWORD milliseconds) {
    return WaitForSingleObject(helper.process.hProcess, milliseconds) == WAIT_OBJECT_0;
}

// Ends the helper if it still runs and lets go of its handles.
inline void StopZizWindow(ZizWindowProcess* helper) {
    if (!helper->process.hProcess)
        return;
    if (!ZizWindowEnded(*helper, 0)) {
        TerminateProcess(helper->process.hProcess, 1);
        ZizWindowEnded(*helper, 5000);
    }
    CloseHandle(helper->process.hThread);
    CloseHandle(helper->process.hProcess);
    *helper = {};
}
