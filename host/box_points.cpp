/*
 * Measures the live windows for scripts: where a character of the text box lies on the screen, and
 * which colour the display really shows for a requested one. The character lookup finds the box,
 * asks the control for the position, and gathers the box's line numbers only when the character is
 * out of view. The colour lookup paints one uncovered pixel, reads it back from the screen and has
 * it painted again.
 */
#include "host/box_points.h"

#include "host/box_messages.h"

namespace {

// Returning FALSE ends the enumeration at the first visible match. A class name too long for the
// buffer is cut to seven characters, so it still cannot equal "Edit".
BOOL CALLBACK FindEdit(HWND window, LPARAM found) {
    char name[8] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The box's lines around character n, for the message on a character out of view.
BoxView ViewOf(HWND box, HWND mainWindow, long n, const RECT& view, int lineHeight) {
    // The control counts lines from 0 and the message from 1, hence the added ones.
    BoxView shown = {};
    shown.line = static_cast<long>(SendMessageA(box, EM_LINEFROMCHAR, static_cast<WPARAM>(n), 0)) + 1;
    shown.firstShown = static_cast<long>(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0)) + 1;
    shown.lines = static_cast<long>(SendMessageA(box, EM_GETLINECOUNT, 0, 0));
    const long fit = lineHeight > 0 ? (view.bottom - view.top) / lineHeight : 1;
    shown.lastShown = shown.firstShown + (fit > 1 ? fit : 1) - 1;
    if (shown.lastShown > shown.lines)
        shown.lastShown = shown.lines;
    RECT frame = {};
    GetWindowRect(box, &frame);
    POINT centre = {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    // The centre is in screen coordinates until converted to the presentation window's, or to the
    // main window's when there is none.
    HWND presentation = FindWindowExA(mainWindow, nullptr, "ZIZ_PRS_CLASS", nullptr);
    ScreenToClient(presentation ? presentation : mainWindow, &centre);
    shown.centreX = centre.x;
    shown.centreY = centre.y;
    // Stays 3 if the system call fails.
    UINT wheel = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &wheel, 0);
    shown.wheelLines = static_cast<long>(wheel);
    return shown;
}

}  // namespace

// The box is an EDIT control over the presentation window, a pop-up of the runtime's thread or
// a child of its windows; the runtime has no other.
HWND FindTextBox(HWND mainWindow) {
    HWND found = nullptr;
    // Covers the top-level windows of the calling thread only, so this must run on the thread that
    // owns the box. Child windows are searched after that.
    EnumThreadWindows(GetCurrentThreadId(), FindEdit, reinterpret_cast<LPARAM>(&found));
    if (!found && mainWindow)
        EnumChildWindows(mainWindow, FindEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool CharacterPlace(HWND mainWindow, long n, POINT* topLeft, int* lineHeight, std::string* error) {
    HWND box = FindTextBox(mainWindow);
    if (!box) {
        *error = "no text box is up";
        return false;
    }
    const long length = static_cast<long>(SendMessageA(box, WM_GETTEXTLENGTH, 0, 0));
    if (n < 0 || n >= length) {
        *error = NoSuchCharacter(n, length);
        return false;
    }
    const LRESULT place = SendMessageA(box, EM_POSFROMCHAR, static_cast<WPARAM>(n), 0);
    // The halves are signed: a character scrolled above the view has a negative y, which would
    // read as a large positive number without the casts.
    const POINT client = {static_cast<short>(LOWORD(place)), static_cast<short>(HIWORD(place))};
    RECT view = {};
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&view));
    HDC dc = GetDC(box);
    // A fresh device context has the system font, so the box's own is selected to measure its line
    // height. The old one goes back before the release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    // Only the top left corner has to be inside, so a character cut off at the bottom of the view
    // still passes.
    if (place == -1 || !PtInRect(&view, client)) {
        *error = OutOfView(n, ViewOf(box, mainWindow, n, view, metrics.tmHeight));
        return false;
    }
    *lineHeight = metrics.tmHeight;
    *topLeft = client;
    ClientToScreen(box, topLeft);
    return true;
}

bool ShownColour(HWND presentation, COLORREF colour, COLORREF* shown, std::string* error) {
    // A corner of the presentation area that nothing covers.
    RECT area = {};
    GetClientRect(presentation, &area);
    // The right and bottom edges of a client area lie just outside it, hence the minus ones.
    const POINT corners[] = {{area.right - 1, area.bottom - 1}, {0, area.bottom - 1},
                             {area.right - 1, 0}, {0, 0}};
    // The same point is kept twice: `client` for painting in the window, `screen` for reading the
    // pixel back. A negative x means no corner was found.
    POINT client = {-1, -1}, screen = {};
    for (const POINT& corner : corners) {
        screen = corner;
        ClientToScreen(presentation, &screen);
        if (WindowFromPoint(screen) == presentation) {
            client = corner;
            break;
        }
    }
    if (client.x < 0) {
        *error = "no corner of the presentation area is in view";
        return false;
    }
    // As the box paints its decorations: an opaque text background.
    HDC dc = GetDC(presentation);
    const RECT pixel = {client.x, client.y, client.x + 1, client.y + 1};
    SetBkColor(dc, colour);
    // With an empty string, the opaque flag still fills the rectangle with the background colour.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &pixel, "", 0, nullptr);
    ReleaseDC(presentation, dc);
    // What reaches the screen is what windows show; a wait for messages takes it there.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    HDC screenDc = GetDC(nullptr);
    *shown = GetPixel(screenDc, screen.x, screen.y);
    ReleaseDC(nullptr, screenDc);
    // Erases the test pixel and repaints it before returning, so no trace stays in the
    // presentation.
    RedrawWindow(presentation, &pixel, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return true;
}
