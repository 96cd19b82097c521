// A change of colour scheme while a box is up.
#include "edit/scheme_change.h"

#include "edit/box_colours.h"
#include "edit/box_state.h"
#include "edit/selection_colors.h"

#ifndef WM_THEMECHANGED
#define WM_THEMECHANGED 0x031A
#endif

bool IsSchemeChange(UINT message) {
    return message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE ||
           message == WM_THEMECHANGED;
}

void FollowSchemeChange() {
    if (!Box.editWindow)
        return;
    // Also the box's own change of the selection colours is announced so: the colours are
    // asked, and the box repainted only when they are others than it last painted with.
    const bool known = Box.colorsKnown != 0;
    const WindowColours before = {Box.knownTextColor, Box.knownGroundColor};
    const WindowColours now = CurrentBoxColours();
    if ((Box.mode == EssayMode || Box.mode == BrowseMode) && !LogbookLoaded())
        FollowBoxColours(now);
    if (!known || now != before)
        InvalidateRect(Box.editWindow, nullptr, TRUE);
}
