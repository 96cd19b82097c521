// Where a path's time goes, for `paint_bench --profile`: the loaded edit.dll's imports from
// user32 and gdi32 pointed (through its import table) at wrappers that count the calls and
// time them, and its window procedure timed the same way. Each call's own time is kept apart
// from the calls nested in it, so that EditDlg's own time is what the box's code spends, and
// CallWindowProcA's own time what the EDIT control spends on what the box passes on.
// Messages sent or passed on are told apart by message number.
#pragma once

#include <windows.h>
#include <x86intrin.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/import_shim.h"

namespace profile {

struct Totals {
    long long calls = 0;
    unsigned long long self = 0, total = 0;  // time-stamp counter ticks
    int depth = 0;                           // entries of the same key now open
};
// Key: the function's name and, for message calls, the message (else ~0u).
using Key = std::pair<const char*, unsigned>;
inline std::map<Key, Totals>& table() {
    static std::map<Key, Totals> t;
    return t;
}
inline bool& on() {
    static bool o = false;
    return o;
}

struct Frame {
    Totals* totals;
    unsigned long long start, nested;
};
inline std::vector<Frame>& stack() {
    static std::vector<Frame> s;
    return s;
}

// One timed call: its own time is its whole time less that of the timed calls inside it.
class Scope {
public:
    Scope(const char* name, unsigned message) {
        if (!on())
            return;
        totals_ = &table()[{name, message}];
        ++totals_->calls;
        ++totals_->depth;
        stack().push_back({totals_, __rdtsc(), 0});
    }
    ~Scope() {
        if (!totals_)
            return;
        const unsigned long long whole = __rdtsc() - stack().back().start;
        totals_->self += whole - stack().back().nested;
        // A call nested in one of its own kind counts once in the whole time.
        if (--totals_->depth == 0)
            totals_->total += whole;
        stack().pop_back();
        if (!stack().empty())
            stack().back().nested += whole;
    }

private:
    Totals* totals_ = nullptr;
};

// The message among a call's arguments: argument `Index`, or none when Index is -1.
template <int Index, typename... A>
unsigned MessageOf(A... a) {
    if constexpr (Index < 0)
        return ~0u;
    else
        return static_cast<unsigned>(std::get<Index>(std::forward_as_tuple(a...)));
}

template <typename F, int MessageArg, const char* const* Name>
struct Hook;
template <typename R, typename... A, int MessageArg, const char* const* Name>
struct Hook<R(WINAPI*)(A...), MessageArg, Name> {
    inline static R(WINAPI* original)(A...) = nullptr;
    static R WINAPI Call(A... a) {
        Scope scope(*Name, MessageOf<MessageArg>(a...));
        return original(a...);
    }
    static void Install(HMODULE module, const char* dll) {
        original = reinterpret_cast<R(WINAPI*)(A...)>(GetProcAddress(GetModuleHandleA(dll), *Name));
        if (original)
            PatchImport(module, dll, *Name, reinterpret_cast<void*>(Call));
    }
};

// The box's window procedure, put in front of EditDlg on its window.
inline WNDPROC& editDlg() {
    static WNDPROC p = nullptr;
    return p;
}
inline LRESULT CALLBACK TimedEditDlg(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Scope scope("EditDlg (the box's own code)", message);
    return editDlg()(window, message, wParam, lParam);
}
inline void TimeWindowProcedure(HWND box) {
    editDlg() = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(box, GWLP_WNDPROC));
    SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TimedEditDlg));
}
inline void UntimeWindowProcedure(HWND box) {
    if (IsWindow(box) && GetWindowLongPtrA(box, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(TimedEditDlg))
        SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editDlg()));
}

// What edit.dll imports (and may come to import) from the system, with the place of the
// message among the arguments of those that carry one.
#define PROFILED_USER32(X)                                                                    \
    X(BeginPaint, -1) X(CallWindowProcA, 2) X(CreateWindowExA, -1) X(DefWindowProcA, 1)      \
    X(DestroyWindow, -1) X(DrawIcon, -1) X(EndPaint, -1) X(EnumChildWindows, -1)              \
    X(EnumWindows, -1) X(FillRect, -1) X(GetClassNameA, -1) X(GetDC, -1) X(GetFocus, -1)      \
    X(GetKeyState, -1) X(GetSysColor, -1) X(GetSystemMetrics, -1) X(GetUpdateRect, -1)        \
    X(GetWindowDC, -1) X(GetWindowTextA, -1) X(GetWindowTextLengthA, -1)                      \
    X(GetWindowThreadProcessId, -1) X(HideCaret, -1) X(InvalidateRect, -1) X(IsWindow, -1)    \
    X(LoadCursorA, -1) X(LoadIconA, -1) X(LoadStringA, -1) X(MessageBeep, -1)                 \
    X(MessageBoxA, -1) X(PostMessageA, 1) X(RedrawWindow, -1) X(ReleaseDC, -1)                \
    X(SendMessageA, 1) X(SetCursor, -1) X(SetFocus, -1) X(SetSysColors, -1)                   \
    X(SetWindowLongPtrA, -1) X(SetWindowTextA, -1) X(ShowCaret, -1) X(ValidateRect, -1)
#define PROFILED_GDI32(X)                                                                     \
    X(CreateFontA, -1) X(CreatePalette, -1) X(CreatePen, -1) X(CreateRectRgn, -1)             \
    X(CreateRectRgnIndirect, -1) X(CreateSolidBrush, -1) X(DeleteObject, -1)                  \
    X(ExtTextOutA, -1) X(GetBkColor, -1) X(GetBkMode, -1) X(GetCurrentObject, -1)             \
    X(GetDeviceCaps, -1) X(GetNearestColor, -1) X(GetNearestPaletteIndex, -1)                 \
    X(GetTextColor, -1) X(GetTextExtentExPointA, -1) X(GetTextExtentPoint32A, -1)             \
    X(GetTextExtentPointA, -1) X(IntersectClipRect, -1) X(LineTo, -1) X(MoveToEx, -1)         \
    X(PatBlt, -1) X(Polyline, -1) X(PolyPolyline, -1) X(RealizePalette, -1) X(RestoreDC, -1)  \
    X(SaveDC, -1) X(SelectClipRgn, -1) X(SelectObject, -1) X(SelectPalette, -1)               \
    X(SetBkColor, -1) X(SetBkMode, -1) X(SetTextColor, -1) X(StretchDIBits, -1) X(TextOutA, -1)
#define PROFILED_KERNEL32(X)                                                                  \
    X(FindResourceA, -1) X(GetModuleHandleA, -1) X(GlobalAlloc, -1) X(GlobalFree, -1)         \
    X(GlobalLock, -1) X(GlobalReAlloc, -1) X(GlobalSize, -1) X(GlobalUnlock, -1)              \
    X(LoadResource, -1) X(LockResource, -1) X(lstrcmpA, -1) X(lstrcmpiA, -1)                  \
    X(lstrcpynA, -1) X(lstrlenA, -1)

#define PROFILE_NAME(name, message) inline constexpr const char* name##Name = #name;
PROFILED_USER32(PROFILE_NAME)
PROFILED_GDI32(PROFILE_NAME)
PROFILED_KERNEL32(PROFILE_NAME)
#undef PROFILE_NAME

// Points every import of `module` listed above at its timing wrapper.
inline void Install(HMODULE module) {
#define PROFILE_HOOK(name, message) \
    Hook<decltype(&::name), message, &name##Name>::Install(module, dll);
    const char* dll = "user32.dll";
    PROFILED_USER32(PROFILE_HOOK)
    dll = "gdi32.dll";
    PROFILED_GDI32(PROFILE_HOOK)
    dll = "kernel32.dll";
    PROFILED_KERNEL32(PROFILE_HOOK)
#undef PROFILE_HOOK
}

inline double TicksPerSecond() {
    static double rate = 0;
    if (rate == 0) {
        LARGE_INTEGER f, a, b;
        QueryPerformanceFrequency(&f);
        QueryPerformanceCounter(&a);
        const unsigned long long t0 = __rdtsc();
        Sleep(200);
        QueryPerformanceCounter(&b);
        rate = static_cast<double>(__rdtsc() - t0) * f.QuadPart / (b.QuadPart - a.QuadPart);
    }
    return rate;
}

inline std::string MessageName(unsigned message) {
    static const std::map<unsigned, const char*> names = {
        {WM_PAINT, "WM_PAINT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_GETFONT, "WM_GETFONT"},
        {WM_NCPAINT, "WM_NCPAINT"}, {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_IME_SETCONTEXT, "WM_IME_SETCONTEXT"}, {WM_IME_NOTIFY, "WM_IME_NOTIFY"},
        {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"}, {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_COMMAND, "WM_COMMAND"}, {WM_NCHITTEST, "WM_NCHITTEST"},
        {EM_GETSEL, "EM_GETSEL"}, {EM_SETSEL, "EM_SETSEL"}, {EM_GETRECT, "EM_GETRECT"},
        {EM_SCROLLCARET, "EM_SCROLLCARET"}, {EM_LINEFROMCHAR, "EM_LINEFROMCHAR"},
        {EM_LINEINDEX, "EM_LINEINDEX"}, {EM_GETFIRSTVISIBLELINE, "EM_GETFIRSTVISIBLELINE"},
        {EM_REPLACESEL, "EM_REPLACESEL"}, {EM_SETREADONLY, "EM_SETREADONLY"},
        {EM_GETLIMITTEXT, "EM_GETLIMITTEXT"}, {EM_LIMITTEXT, "EM_LIMITTEXT"},
        {0x600B, "HOSTMSG_GETVAR"}, {0x600C, "HOSTMSG_SETVAR"}, {0x0118, "caret blink"},
    };
    const auto found = names.find(message);
    if (found != names.end())
        return found->second;
    char number[16];
    std::snprintf(number, sizeof number, "0x%04X", message);
    return number;
}

// The table of one path: per operation, the calls and the own and whole microseconds of each
// timed function, the largest own times first; what no timed call covers is the bench's own
// sending, user32's dispatching and whatever the control does on its own.
inline void Print(const char* what, int operations, double wholeSeconds) {
    const double us = 1e6 / TicksPerSecond() / operations;
    std::vector<std::pair<Key, Totals>> rows(table().begin(), table().end());
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.second.self > b.second.self; });
    double covered = 0;
    for (const auto& row : rows)
        covered += row.second.self * us;
    std::printf("\n%s: %.1f us an operation, over %d\n", what, 1e6 * wholeSeconds / operations,
                operations);
    std::printf("  %-44s %8s %10s %10s\n", "", "calls", "own us", "whole us");
    for (const auto& row : rows) {
        if (row.second.self * us < 0.05)
            continue;
        std::string name = row.first.first;
        if (row.first.second != ~0u)
            name += " " + MessageName(row.first.second);
        std::printf("  %-44s %8.2f %10.2f %10.2f\n", name.c_str(),
                    static_cast<double>(row.second.calls) / operations, row.second.self * us,
                    row.second.total * us);
    }
    std::printf("  %-44s %8s %10.2f\n", "(outside every timed call)", "",
                1e6 * wholeSeconds / operations - covered);
}

inline void Reset() {
    table().clear();
    stack().clear();
}

}  // namespace profile
