// What a script points at and compares with, so that it holds whatever fonts and display depth
// a machine has: where the runtime's text box shows a character (as its control places it),
// and the colour the screen shows for a colour.
#pragma once

#include <windows.h>

#include <string>

// The runtime's text box (the extension's EDIT control), or null when none is up.
HWND FindTextBox(HWND mainWindow);

// Where character `n` of the text box shows: the screen point of its top left corner, and the
// height of its line. False, with the reason, when no box is up, the box has no character n,
// or the character lies outside the box's view (scrolled away).
bool CharacterPlace(HWND mainWindow, long n, POINT* topLeft, int* lineHeight, std::string* error);

// The colour the screen shows for `colour`, drawn on a pixel of the presentation window (a
// corner that nothing covers, painted again afterwards) and read back off the screen: the
// colour itself at 24 bits, quantised at 16, one of the display's own at 8. False when no
// corner is in view.
bool ShownColour(HWND presentation, COLORREF colour, COLORREF* shown, std::string* error);
