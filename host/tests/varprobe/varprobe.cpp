// varprobe: a test extension of coursehost, built only for tests.
#include <windows.h>

#include <cstdio>

#include "frame/host_access.h"
#include "frame/string_handle.h"
#include "frame/tutorial_protocol.h"

extern "C" LONG WINAPI ReadNumber(HWND window, const char* name) {
    return GetHostNumber(window, name);
}

extern "C" LONG WINAPI AssignNumber(HWND window, const char* name, LONG number) {
    SetHostNumber(window, name, number);
    return 1;
}

extern "C" LONG WINAPI AssignString(HWND window, const char* name, const char* text) {
    SetHostString(window, name, text);
    return 1;
}

// A prefix of v assigns v1 = 1, v2 = "two" and v3 = 3 in one batch. The same buffer is rewritten
// for the next name, so a name has to be used up by the time its Assign call returns.
extern "C" LONG WINAPI AssignThree(HWND window, const char* prefix) {
    char name[NAME_BLOCK_SIZE];
    HostAssignments batch;
    BeginHostAssignments(&batch, window);
    wsprintfA(name, "%s1", prefix);
    AssignHostNumber(&batch, name, 1);
    wsprintfA(name, "%s2", prefix);
    AssignHostString(&batch, name, "two");
    wsprintfA(name, "%s3", prefix);
    AssignHostNumber(&batch, name, 3);
    EndHostAssignments(&batch);
    return 1;
}

// The runtime must have copied name and text when SendMessage returns.
extern "C" LONG WINAPI AssignAndScribble(HWND window, const char* name, const char* text) {
    char nameCopy[NAME_BLOCK_SIZE], textCopy[STRING_BLOCK_SIZE];
    lstrcpynA(nameCopy, name, sizeof nameCopy);
    lstrcpynA(textCopy, text, sizeof textCopy);
    HostVarRequest request = {};
    request.name = nameCopy;
    request.kind = HOSTVAR_STRING;
    request.value = reinterpret_cast<std::intptr_t>(textCopy);
    SendMessageA(window, HOSTMSG_SETVAR, 0, reinterpret_cast<LPARAM>(&request));
    FillMemory(nameCopy, sizeof nameCopy - 1, 'X');
    FillMemory(textCopy, sizeof textCopy - 1, 'X');
    return 1;
}

// The point comes back as text because a LONG result holds one number. Two signed 32-bit numbers
// of up to 11 characters, a comma and the terminator need 24 of the 32 bytes.
extern "C" HGLOBAL WINAPI PresentationPoint(LONG x, LONG y) {
    POINT point = {x, y};
    AddPresentationOrigin(FindWindowA("ZIZMainClass", nullptr), &point);
    char text[32];
    wsprintfA(text, "%ld,%ld", point.x, point.y);
    return MakeStringHandle(text, HandleLock::Unlocked);
}

extern "C" HGLOBAL WINAPI Echo(const char* text) {
    return MakeStringHandle(text, HandleLock::Unlocked);
}

extern "C" HGLOBAL WINAPI EchoLocked(const char* text) {
    return MakeStringHandle(text, HandleLock::LockedOnce);
}

// GlobalLock adds one more lock on top of the one asked for, with no GlobalUnlock, so the caller
// receives the handle still locked.
extern "C" HGLOBAL WINAPI EchoLockedTwice(const char* text) {
    HGLOBAL handle = MakeStringHandle(text, HandleLock::LockedOnce);
    GlobalLock(handle);
    return handle;
}

extern "C" HGLOBAL WINAPI NoString() {
    return nullptr;
}

// Digits(1, 2, 3, 4) gives 1234, so arguments passed in the wrong order show in the result.
extern "C" LONG WINAPI Digits(LONG a, LONG b, LONG c, LONG d) {
    return a * 1000 + b * 100 + c * 10 + d;
}

extern "C" HGLOBAL WINAPI Twelve(const char* s1, LONG i1, LONG i2, LONG i3, LONG i4, const char* s2,
                                 LONG i5, LONG i6, LONG i7, LONG i8, const char* s3, LONG i9) {
    char text[STRING_BLOCK_SIZE];
    wsprintfA(text, "%s,%ld,%ld,%ld,%ld,%s,%ld,%ld,%ld,%ld,%s,%ld", s1, i1, i2, i3, i4, s2, i5, i6,
              i7, i8, s3, i9);
    return MakeStringHandle(text, HandleLock::Unlocked);
}

extern "C" LONG WINAPI Negate(LONG number) {
    return -number;
}

extern "C" HGLOBAL WINAPI ClassOf(HWND window) {
    char name[STRING_BLOCK_SIZE] = "";
    if (IsWindow(window))
        GetClassNameA(window, name, sizeof name);
    return MakeStringHandle(name, HandleLock::Unlocked);
}

extern "C" void WINAPI Nothing() {}

// Not a constant, so that the write is a real one and not a trap the compiler puts in.
LONG* volatile nowhere = nullptr;

extern "C" LONG WINAPI Crash() {
    *nowhere = 1;
    return 0;
}

// The input probe: an edit box that records what reaches it, as a person's input would.
namespace {

HWND probe;
WNDPROC probeBase;
char probeLog[4096];

// The 3 stands for the two characters of the separator and the terminator. A 10-character entry
// still fits after 4082 characters (4095 in all), but after 4083 it is dropped whole, not cut.
void Note(const char* text) {
    if (lstrlenA(probeLog) + lstrlenA(text) + 3 >= static_cast<int>(sizeof probeLog))
        return;
    if (probeLog[0])
        lstrcatA(probeLog, "; ");
    lstrcatA(probeLog, text);
}

// Notes the message first, then hands it to the edit box's own procedure, so the box still types
// and scrolls as usual. WM_CONTEXTMENU is the exception and stops here.
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    char text[64] = "";
    // The words are signed: a point one pixel left of the box arrives as 0xFFFF and must read as
    // -1. In key messages lParam is no point, and x and y go unused.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    // In key messages bit 24 of lParam marks an extended key, which tells the left arrow from the
    // 4 on the number pad.
    const char* ext = (lParam & (1 << 24)) ? " ext" : "";
    switch (message) {
    case WM_LBUTTONDOWN: wsprintfA(text, "LDOWN %d,%d", x, y); break;
    case WM_LBUTTONUP: wsprintfA(text, "LUP %d,%d", x, y); break;
    case WM_LBUTTONDBLCLK: wsprintfA(text, "LDBL %d,%d", x, y); break;
    case WM_RBUTTONDOWN: wsprintfA(text, "RDOWN %d,%d", x, y); break;
    case WM_RBUTTONUP: wsprintfA(text, "RUP %d,%d", x, y); break;
    case WM_KEYDOWN: wsprintfA(text, "KEYDOWN %02X%s", static_cast<unsigned>(wParam), ext); break;
    case WM_KEYUP: wsprintfA(text, "KEYUP %02X%s", static_cast<unsigned>(wParam), ext); break;
    case WM_CHAR:
        // Codes 32 to 126 are logged as the character itself, the rest in hex, so Enter gives CHAR
        // 0D.
        if (wParam >= 32 && wParam < 127)
            wsprintfA(text, "CHAR %c", static_cast<char>(wParam));
        else
            wsprintfA(text, "CHAR %02X", static_cast<unsigned>(wParam));
        break;
    case WM_MOUSEWHEEL: wsprintfA(text, "WHEEL %d", static_cast<short>(HIWORD(wParam))); break;
    case WM_VSCROLL: wsprintfA(text, "VSCROLL %d", LOWORD(wParam)); break;
    case WM_ACTIVATEAPP: wsprintfA(text, "ACTIVATEAPP %d", wParam ? 1 : 0); break;
    case WM_CONTEXTMENU: return 0;  // the menu's own loop would hold the runtime's thread
    }
    if (text[0])
        Note(text);
    return CallWindowProcA(probeBase, window, message, wParam, lParam);
}

}  // namespace

extern "C" LONG WINAPI OpenProbe(LONG x, LONG y, LONG width, LONG height) {
    HWND host = FindWindowA("ZIZMainClass", nullptr);
    POINT corner = {x, y};
    AddPresentationOrigin(host, &corner);
    char text[512] = "";
    for (int line = 1; line <= 40; ++line) {
        char one[16];
        wsprintfA(one, line < 40 ? "line %d\r\n" : "line %d", line);
        lstrcatA(text, one);
    }
    probe = CreateWindowExA(
        0, "EDIT", text, WS_POPUP | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
        corner.x, corner.y, width, height, host, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The procedure is swapped in after creation, so messages sent while the window is being made
    // go to the plain edit box. ProbeProc needs the old procedure in probeBase to pass messages
    // on.
    probeBase = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(probe, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProbeProc)));
    probeLog[0] = '\0';
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(probe));
}

// The text is copied out before the log is emptied, so a call gives what arrived since the one
// before.
extern "C" HGLOBAL WINAPI ProbeLog() {
    HGLOBAL log = MakeStringHandle(probeLog, HandleLock::Unlocked);
    probeLog[0] = '\0';
    return log;
}

extern "C" HGLOBAL WINAPI ProbeText() {
    char text[2048] = "";
    GetWindowTextA(probe, text, sizeof text);
    return MakeStringHandle(text, HandleLock::Unlocked);
}

extern "C" LONG WINAPI ProbeTopLine() {
    return static_cast<LONG>(SendMessageA(probe, EM_GETFIRSTVISIBLELINE, 0, 0));
}

// The tutorial window's side of the conversation, for checking the stand-in.
extern "C" LONG WINAPI TellTutorial(LONG message, LONG lParam) {
    HWND tutorial = FindWindowA(TUTORIAL_WINDOW_CLASS, nullptr);
    // 0 means that no tutorial window was found; 1 means that the message was sent, whatever the
    // window answered.
    if (!tutorial)
        return 0;
    SendMessageA(tutorial, static_cast<UINT>(message), 0, lParam);
    return 1;
}

namespace {

HGLOBAL TextBlock(const char* text) {
    if (!text[0])
        text = " ";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lstrlenA(text) + PERFORMANCE_TEXT_EXTRA);
    lstrcpyA(static_cast<char*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    return block;
}

}  // namespace

extern "C" LONG WINAPI WriteRecord(HWND first, const char* text1, const char* text2,
                                   const char* text3, LONG number, LONG fault) {
    HWND tutorial = FindWindowA(TUTORIAL_WINDOW_CLASS, nullptr);
    if (!tutorial)
        return 0;
    // fault 2 makes the block 12 bytes shorter than the record; fault 1, further down, leaves it
    // locked while it is sent. Other values give a whole, unlocked block.
    const SIZE_T size = fault == 2 ? sizeof(PerformanceRecord) - 12 : sizeof(PerformanceRecord);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    PerformanceRecord record = {};
    record.text1 = TextBlock(text1);
    record.text2 = TextBlock(text2);
    record.text3 = TextBlock(text3);
    record.first = first;
    record.number = number;
    // Copying size bytes, not sizeof record, keeps the copy inside the shortened block.
    CopyMemory(GlobalLock(block), &record, size);
    if (fault != 1)
        GlobalUnlock(block);
    SendMessageA(tutorial, FLAREMSG_WRITEEPR, 0, reinterpret_cast<LPARAM>(block));
    return 1;
}

// MessageBoxA takes the text before the caption, the reverse of the order here, and holds the call
// until the box is closed.
extern "C" LONG WINAPI ShowMessage(const char* caption, const char* text) {
    return MessageBoxA(FindWindowA("ZIZMainClass", nullptr), text, caption,
                       MB_OK | MB_ICONINFORMATION);
}

// GetModuleHandleA finds a module that is already loaded and does not load one, so a name that is
// not loaded gives an empty path.
extern "C" HGLOBAL WINAPI ModulePath(const char* name) {
    char path[MAX_PATH] = "";
    if (HMODULE module = GetModuleHandleA(name))
        GetModuleFileNameA(module, path, sizeof path);
    return MakeStringHandle(path, HandleLock::Unlocked);
}

extern "C" LONG WINAPI Stall(LONG milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
    return 1;
}
