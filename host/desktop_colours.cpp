/*
 * Changes the system's colours for a run and restores them, and separately keeps the colours for
 * the runtime's box. UseColourScheme saves the four system colours before its first change, and
 * PutColoursBack writes them back. SetBoxColours stores the box's colours and brush, which
 * AnswerBoxColours hands out when a window asks.
 */
#include "host/desktop_colours.h"

#include "host/colour_schemes.h"

namespace {

const int kElements[4] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
// The colours the run found, kept when a scheme first changed them, and whether a scheme has
// changed them since.
bool foundKnown = false, changed = false;
COLORREF found[4];

// COLORREF keeps red in the low byte, so 0xFF8000 becomes 0x000080FF.
COLORREF FromRrggbb(long long colour) {
    return RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
}

BOOL CALLBACK PaintAgain(HWND window, LPARAM) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

bool ownBoxColours = false;
COLORREF boxText, boxGround;
HBRUSH groundBrush;

}  // namespace

bool UseColourScheme(const std::string& name, std::string* error) {
    const ColourScheme* scheme = FindColourScheme(name);
    if (!scheme) {
        *error = UnknownColourScheme(name);
        return false;
    }
    if (scheme->keepsColours) {
        PutColoursBack();
        return true;
    }
    // Read once only: on a second scheme the system already shows the first one's colours, and
    // saving those would lose the originals.
    if (!foundKnown)
        for (int i = 0; i < 4; ++i)
            found[i] = GetSysColor(kElements[i]);
    foundKnown = changed = true;
    const COLORREF colours[4] = {scheme->window, scheme->windowText, scheme->highlight,
                                 scheme->highlightText};
    // The system tells every top-level window (WM_SYSCOLORCHANGE), as when a user sets them.
    SetSysColors(4, kElements, colours);
    return true;
}

void PutColoursBack() {
    if (!changed)
        return;
    // Cleared so that a second call does nothing until a scheme is set again.
    changed = false;
    SetSysColors(4, kElements, found);
}

void SetBoxColours(bool own, long long text, long long ground) {
    ownBoxColours = own;
    boxText = FromRrggbb(text);
    boxGround = FromRrggbb(ground);
    // The brush belongs to this file, so the old one is freed before it is replaced.
    if (groundBrush)
        DeleteObject(groundBrush);
    groundBrush = own ? CreateSolidBrush(boxGround) : nullptr;
    // Reaches the calling thread's windows alone, so the call must come from the thread that made
    // them.
    EnumThreadWindows(GetCurrentThreadId(), PaintAgain, 0);
}

bool AnswerBoxColours(WPARAM dc, LRESULT* result) {
    if (!ownBoxColours)
        return false;
    HDC context = reinterpret_cast<HDC>(dc);
    SetTextColor(context, boxText);
    SetBkColor(context, boxGround);
    *result = reinterpret_cast<LRESULT>(groundBrush);
    return true;
}
