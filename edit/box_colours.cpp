// The colours the box's control paints with.
#include "edit/box_colours.h"

#include "edit/box_state.h"

namespace {

WindowColours SystemWindowColours() {
    return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)};
}

// A parent may answer with a palette index or a palette-relative colour: the colour it stands
// for in this context.
COLORREF AsRgb(HDC dc, COLORREF colour) {
    if (colour >> 24)
        colour = GetNearestColor(dc, colour);
    return colour & 0xFFFFFF;
}

WindowColours Remember(WindowColours colours) {
    Box.colorsKnown = 1;
    Box.knownTextColor = colours.text;
    Box.knownGroundColor = colours.ground;
    return colours;
}

}  // namespace

WindowColours AskBoxColours(HDC dc) {
    // The control's own parent, which for the box (a pop-up) is the runtime's top-level window.
    if (!Box.editWindow)
        return SystemWindowColours();
    HWND parent = GetParent(Box.editWindow);
    if (!parent || !dc)
        return Remember(SystemWindowColours());
    // Whatever else the parent's answer sets in the context goes again with the question.
    const int saved = SaveDC(dc);
    const WPARAM context = reinterpret_cast<WPARAM>(dc);
    const LPARAM control = reinterpret_cast<LPARAM>(Box.editWindow);
    if (!SendMessageA(parent, WM_CTLCOLOREDIT, context, control))
        DefWindowProcA(parent, WM_CTLCOLOREDIT, context, control);
    const WindowColours colours = {AsRgb(dc, GetTextColor(dc)), AsRgb(dc, GetBkColor(dc))};
    RestoreDC(dc, saved);
    return Remember(colours);
}

WindowColours CurrentBoxColours() {
    if (!Box.editWindow)
        return SystemWindowColours();
    HDC dc = GetDC(Box.editWindow);
    const WindowColours colours = AskBoxColours(dc);
    if (dc)
        ReleaseDC(Box.editWindow, dc);
    return colours;
}
