// Watching the GDI objects and device contexts a loaded DLL takes, through its import table
// (PatchImport of import_shim.h): every object its Create* calls make and every context
// GetDC, GetWindowDC and BeginPaint give it, until DeleteObject, ReleaseDC or EndPaint take
// them back.
//
// A DeleteObject that fails has freed nothing: the object stays counted. A context given
// back with an object of the DLL's own still selected into it (a pen, brush, font or palette
// it made, or the box's font) is a fault even when the system would clean up after it, and so
// is an object deleted while still selected into a context the DLL holds: each is recorded
// with what was left, for the test to report.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/import_shim.h"

namespace gdi_shim {

struct State {
    std::set<HGDIOBJ> live;      // made by the DLL and not freed
    std::set<HDC> contexts;      // held by the DLL
    int strayFrees = 0;          // objects or contexts never given to the DLL, or given back twice
    int failedDeletes = 0;       // DeleteObject calls that failed
    std::vector<std::string> leftSelected;  // contexts given back dirty, objects deleted in use
};
inline State& state() {
    static State s;
    return s;
}

template <typename Handle>
Handle Track(std::set<Handle>& live, Handle handle) {
    if (handle)
        live.insert(handle);
    return handle;
}
template <typename Handle>
void Untrack(std::set<Handle>& live, Handle handle) {
    if (live.erase(handle) == 0)
        ++state().strayFrees;
}

// What of the DLL's own is selected into `dc`, as "pen, font"; empty when nothing.
inline std::string OwnObjectsIn(HDC dc) {
    const struct {
        UINT type;
        const char* name;
    } kinds[] = {{OBJ_PEN, "pen"}, {OBJ_BRUSH, "brush"}, {OBJ_FONT, "font"}, {OBJ_PAL, "palette"}};
    std::string found;
    for (const auto& kind : kinds) {
        if (state().live.count(GetCurrentObject(dc, kind.type)))
            found += std::string(found.empty() ? "" : ", ") + kind.name;
    }
    return found;
}
inline void CheckGivenBack(HDC dc, const char* how) {
    const std::string left = OwnObjectsIn(dc);
    if (!left.empty())
        state().leftSelected.push_back(std::string(how) + " with its own " + left + " still selected");
}

inline HFONT WINAPI CreateFontA_(int h, int w, int e, int o, int weight, DWORD i, DWORD u,
                                 DWORD s, DWORD cs, DWORD op, DWORD cp, DWORD q, DWORD pf,
                                 LPCSTR face) {
    return static_cast<HFONT>(Track<HGDIOBJ>(
        state().live, CreateFontA(h, w, e, o, weight, i, u, s, cs, op, cp, q, pf, face)));
}
inline HPEN WINAPI CreatePen_(int style, int width, COLORREF color) {
    return static_cast<HPEN>(Track<HGDIOBJ>(state().live, CreatePen(style, width, color)));
}
inline HRGN WINAPI CreateRectRgn_(int l, int t, int r, int b) {
    return static_cast<HRGN>(Track<HGDIOBJ>(state().live, CreateRectRgn(l, t, r, b)));
}
inline HRGN WINAPI CreateRectRgnIndirect_(const RECT* rect) {
    return static_cast<HRGN>(Track<HGDIOBJ>(state().live, CreateRectRgnIndirect(rect)));
}
inline HBRUSH WINAPI CreateSolidBrush_(COLORREF color) {
    return static_cast<HBRUSH>(Track<HGDIOBJ>(state().live, CreateSolidBrush(color)));
}
inline HPALETTE WINAPI CreatePalette_(const LOGPALETTE* palette) {
    return static_cast<HPALETTE>(Track<HGDIOBJ>(state().live, CreatePalette(palette)));
}
inline BOOL WINAPI DeleteObject_(HGDIOBJ object) {
    for (HDC dc : state().contexts) {
        const UINT type = GetObjectType(object);
        if (type && GetCurrentObject(dc, type) == object)
            state().leftSelected.push_back("an object deleted while selected into a context");
    }
    const BOOL deleted = DeleteObject(object);
    if (deleted)
        Untrack(state().live, object);
    else
        ++state().failedDeletes;
    return deleted;
}
inline HDC WINAPI GetDC_(HWND window) {
    return Track(state().contexts, GetDC(window));
}
inline HDC WINAPI GetWindowDC_(HWND window) {
    return Track(state().contexts, GetWindowDC(window));
}
inline int WINAPI ReleaseDC_(HWND window, HDC dc) {
    CheckGivenBack(dc, "a context given back");
    Untrack(state().contexts, dc);
    return ReleaseDC(window, dc);
}
inline HDC WINAPI BeginPaint_(HWND window, PAINTSTRUCT* paint) {
    return Track(state().contexts, BeginPaint(window, paint));
}
inline BOOL WINAPI EndPaint_(HWND window, const PAINTSTRUCT* paint) {
    CheckGivenBack(paint->hdc, "a painted context ended");
    Untrack(state().contexts, paint->hdc);
    return EndPaint(window, paint);
}

}  // namespace gdi_shim

// Puts the wrappers into `module`'s imports; false when one it must import (CreateFontA,
// CreatePen, DeleteObject) is not there.
inline bool ShimGdi(HMODULE module) {
    using namespace gdi_shim;
    const struct {
        const char* dll;
        const char* name;
        void* replacement;
        bool required;
    } shims[] = {
        {"gdi32.dll", "CreateFontA", reinterpret_cast<void*>(CreateFontA_), true},
        {"gdi32.dll", "CreatePen", reinterpret_cast<void*>(CreatePen_), true},
        {"gdi32.dll", "CreateRectRgn", reinterpret_cast<void*>(CreateRectRgn_), false},
        {"gdi32.dll", "CreateRectRgnIndirect", reinterpret_cast<void*>(CreateRectRgnIndirect_), false},
        {"gdi32.dll", "CreateSolidBrush", reinterpret_cast<void*>(CreateSolidBrush_), false},
        {"gdi32.dll", "CreatePalette", reinterpret_cast<void*>(CreatePalette_), false},
        {"gdi32.dll", "DeleteObject", reinterpret_cast<void*>(DeleteObject_), true},
        {"user32.dll", "GetDC", reinterpret_cast<void*>(GetDC_), false},
        {"user32.dll", "GetWindowDC", reinterpret_cast<void*>(GetWindowDC_), false},
        {"user32.dll", "ReleaseDC", reinterpret_cast<void*>(ReleaseDC_), false},
        {"user32.dll", "BeginPaint", reinterpret_cast<void*>(BeginPaint_), false},
        {"user32.dll", "EndPaint", reinterpret_cast<void*>(EndPaint_), false},
    };
    bool all = true;
    for (const auto& shim : shims)
        if (!PatchImport(module, shim.dll, shim.name, shim.replacement) && shim.required)
            all = false;
    return all;
}
