// The essay and browse boxes' rules of EditDlg: keys filtered, undo runs, activity reported,
// frozen essays reporting instead of typing, browse boxes read-only.
#include "edit/box_state.h"
#include "edit/selection_colors.h"
#include "edit/window_proc.h"

namespace {

// The selection colours follow the host's activation and go back to the desktop's own when
// the box steps aside.
void FollowActivation(UINT message, WPARAM wParam) {
    if (LogbookLoaded())
        return;
    if (message == EDITMSG_DETACH)
        SetEssayHighlightColors(0);
    else if (message == WM_ACTIVATEAPP)
        SetEssayHighlightColors(wParam ? 1 : 0);
}

}  // namespace

LRESULT EssayBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    FollowActivation(message, wParam);
    return PassOn(window, message, wParam, lParam);
}
