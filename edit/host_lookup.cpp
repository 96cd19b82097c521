// The runtime's window, found by class name among this process's windows: a presentation
// window wins, else the last main window seen is searched for one.
#include "edit/host_lookup.h"

#include "edit/box_state.h"
#include "frame/host_protocol.h"
#include "frame/module.h"
#include "frame/scratch.h"

namespace {

enum : int {
    CLASS_NAME_BLOCK = 81,
    CLASS_NAME_LIMIT = 80,      // 79 characters and the NUL
    CLASS_SCRATCH_BLOCK = 256,
    STRING_MAIN_CLASS = 100,
    STRING_PRESENTATION_CLASS = 101,
};

void LoadClassName(UINT id, char* buffer, const char* fallback) {
    if (!buffer)
        return;
    // LoadString cuts a longer resource to the buffer and always ends it with a NUL.
    if (LoadStringA(ModuleInstance, id, buffer, CLASS_NAME_LIMIT) <= 0)
        lstrcpynA(buffer, fallback, CLASS_NAME_LIMIT);
}

bool SameName(const char* className, const char* wanted) {
    return wanted && lstrcmpA(className, wanted) == 0;
}

}  // namespace

void PrepareHostLookup() {
    if (!Box.mainClassName.text)
        TakeScratch(&Box.mainClassName, CLASS_NAME_BLOCK);
    if (!Box.presentationClassName.text)
        TakeScratch(&Box.presentationClassName, CLASS_NAME_BLOCK);
    if (!Box.classNameScratch.text)
        TakeScratch(&Box.classNameScratch, CLASS_SCRATCH_BLOCK);
    Box.hostWindow = nullptr;
    Box.parentWindow = nullptr;
    LoadClassName(STRING_MAIN_CLASS, Box.mainClassName.text, HOST_MAIN_CLASS);
    LoadClassName(STRING_PRESENTATION_CLASS, Box.presentationClassName.text, HOST_PRESENTATION_CLASS);
}

HWND FindHostWindow() {
    if (Box.hostWindow && IsWindow(Box.hostWindow)) {
        ScratchBlock className;
        bool stillHost = false;
        if (TakeScratch(&className, CLASS_NAME_LIMIT)) {
            GetClassNameA(Box.hostWindow, className.text, className.size);
            stillHost = SameName(className.text, Box.mainClassName.text) ||
                        SameName(className.text, Box.presentationClassName.text);
            ReleaseScratch(&className);
        }
        if (stillHost)
            return Box.hostWindow;
    }
    Box.hostWindow = nullptr;
    EnumWindows(FindZIZWindow, reinterpret_cast<LPARAM>(&Box.hostWindow));
    if (Box.hostWindow)
        EnumChildWindows(Box.hostWindow, FindZIZWindow, reinterpret_cast<LPARAM>(&Box.hostWindow));
    return Box.hostWindow;
}

extern "C" BOOL WINAPI FindZIZWindow(HWND window, LPARAM result) {
    if (!Box.classNameScratch.text || !result)
        return FALSE;
    // A box belongs to the runtime that loaded it: another process's runtime windows
    // (a second course running) are passed over.
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != GetCurrentProcessId())
        return TRUE;
    HWND* found = reinterpret_cast<HWND*>(result);
    Box.classNameScratch.text[0] = '\0';
    GetClassNameA(window, Box.classNameScratch.text, CLASS_SCRATCH_BLOCK);
    if (SameName(Box.classNameScratch.text, Box.presentationClassName.text)) {
        *found = window;
        return FALSE;
    }
    if (SameName(Box.classNameScratch.text, Box.mainClassName.text))
        *found = window;
    return TRUE;
}
