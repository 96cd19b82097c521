// varprobe: a test extension of coursehost, built only for tests.
#include <windows.h>

#include <cstdio>

#include "frame/host_access.h"
#include "frame/string_handle.h"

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

extern "C" HGLOBAL WINAPI EchoLockedTwice(const char* text) {
    HGLOBAL handle = MakeStringHandle(text, HandleLock::LockedOnce);
    GlobalLock(handle);
    return handle;
}

extern "C" HGLOBAL WINAPI NoString() {
    return nullptr;
}

extern "C" LONG WINAPI Digits(LONG a, LONG b, LONG c, LONG d) {
    return a * 1000 + b * 100 + c * 10 + d;
}

extern "C" HGLOBAL WINAPI Twelve(const char* s1, LONG i1, LONG i2, LONG i3, LONG i4, const char* s2, LONG i5,
                                 LONG i6, LONG i7, LONG i8, const char* s3, LONG i9) {
    char text[STRING_BLOCK_SIZE];
    wsprintfA(text, "%s,%ld,%ld,%ld,%ld,%s,%ld,%ld,%ld,%ld,%s,%ld", s1, i1, i2, i3, i4, s2, i5, i6, i7, i8, s3, i9);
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

extern "C" void WINAPI Nothing() {
}

// Not a constant, so that the write is a real one and not a trap the compiler puts in.
LONG* volatile nowhere = nullptr;

extern "C" LONG WINAPI Crash() {
    *nowhere = 1;
    return 0;
}
