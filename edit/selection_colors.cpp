#include "edit/selection_colors.h"

#include <windows.h>

#include "edit/box_state.h"

void SetEssayHighlightColors(int on) {
    const int elements[2] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF colors[2] = {on ? RGB(0, 0, 0) : Box.savedHighlightColor,
                                on ? RGB(255, 255, 255) : Box.savedHighlightTextColor};
    SetSysColors(2, elements, colors);
}

int LogbookLoaded() {
    return GetModuleHandleA("LOGBOOK.DLL") ? 1 : 0;
}
