// Thin wrappers over the EDIT control's messages that every part of the box sends.
#pragma once

#include <windows.h>

// Selects from..to and scrolls the caret into view: every selection change of the box.
void SelectRange(int from, int to);

struct Selection {
    int start, end;  // end exclusive
};
Selection ReadSelection(HWND window);
