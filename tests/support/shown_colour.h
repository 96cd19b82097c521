// The colour a window shows for a colour at the display's depth, for pixel checks that hold at
// every depth without a tolerance: itself at 24 bits per pixel, quantised at 16, the nearest of
// the display's own colours at 8. Drawn on a pixel of the window as the box draws its
// decorations, as an opaque text background, and read back from the window as the checks read
// it; the pixel is painted again afterwards.
#pragma once

#include <windows.h>

inline COLORREF ShownColour(HWND window, COLORREF colour, POINT at = {0, 0}) {
    HDC dc = GetDC(window);
    const RECT pixel = {at.x, at.y, at.x + 1, at.y + 1};
    const COLORREF old = SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &pixel, "", 0, nullptr);
    const COLORREF shown = GetPixel(dc, at.x, at.y);
    SetBkColor(dc, old);
    ReleaseDC(window, dc);
    RedrawWindow(window, &pixel, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return shown;
}
