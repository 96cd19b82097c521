// EditDlg, the rules common to every attached mode, in their order; the first rule that ends
// the handling wins. Then the passage box's rules or the essay and browse boxes' take over.
#include "edit/window_proc.h"

#include "edit/box_state.h"
#include "edit/box_teardown.h"
#include "edit/control.h"
#include "edit/essay_messages.h"
#include "edit/passage_messages.h"
#include "edit/scheme_change.h"
#include "edit/selection_colors.h"

namespace {

bool EssayLike() {
    return Box.mode == EssayMode || Box.mode == BrowseMode;
}

// The host's window has gone: the box goes with it. The destroying messages are exempt so
// that a teardown under way is not entered again.
bool HostWindowGone(UINT message) {
    if (message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY ||
        message == EDITMSG_DETACH)
        return false;
    return Box.parentWindow && !IsWindow(Box.parentWindow);
}

// Someone else destroyed the window while the procedure was still attached (the host's
// main window took its owned box along): nothing will detach it, so the colours go back
// and the state forgets the window here.
LRESULT WindowDestroyedElsewhere(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = PassOn(window, message, wParam, lParam);
    if (window == Box.editWindow) {
        if (EssayLike() && !LogbookLoaded())
            SetEssayHighlightColors(0);
        KeepAnswerOfLostBox();
        ResetBoxState();
    }
    return result;
}

// A drag never extends a selection, and only a plain left click reaches the control.
bool IsDragOrModifiedClick(UINT message, WPARAM wParam) {
    if (message == WM_MOUSEMOVE)
        return (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
    if (message == WM_LBUTTONDOWN)
        return (wParam & (MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON)) != 0;
    return false;
}

}  // namespace

extern "C" LRESULT WINAPI EditDlg(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The runtime's window has gone: so does the box.
    if (HostWindowGone(message)) {
        KeepAnswerOfLostBox();
        DestroyBox();
        return 0;
    }
    // The display's depth decides how arrows are drawn: the next paint asks for it again.
    if (message == WM_DISPLAYCHANGE)
        Box.displayBits = 0;
    // Told to step aside: later messages go straight to the control; this one goes on.
    if (message == EDITMSG_DETACH && Box.baseEditProc)
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Box.baseEditProc));
    if (message == WM_SETCURSOR) {
        SetCursor(LoadCursorA(nullptr, EssayLike() ? IDC_IBEAM : IDC_ARROW));
        return 1;
    }
    // The right button does nothing in any box: neither its press nor the control's menu
    // that its release would bring up (whose Cut, Paste and Delete would change a passage
    // behind its spots' backs, or a browse box's text).
    if (message == WM_RBUTTONDOWN || message == WM_CONTEXTMENU)
        return 1;
    // Whether a click chose or cleared an answer.
    const int answerBefore = Box.currentAnswer;
    // The box is moving its own selection: the paint only validates.
    if (message == WM_PAINT && Box.paintSuspended) {
        PAINTSTRUCT paint;
        BeginPaint(Box.editWindow, &paint);
        EndPaint(Box.editWindow, &paint);
        return 1;
    }
    // Passages and browse boxes: drags and modified clicks never reach the control.
    const bool clickOnly = Box.mode == PassageMode || Box.mode == BrowseMode;
    if (clickOnly && IsDragOrModifiedClick(message, wParam))
        return 1;
    if (message == WM_NCDESTROY)
        return WindowDestroyedElsewhere(window, message, wParam, lParam);
    const LRESULT result = EssayLike() ? EssayBoxMessage(window, message, wParam, lParam)
                                       : PassageBoxMessage(window, message, wParam, lParam,
                                                           answerBefore);
    // A new colour scheme: handled as ever, then the box follows its colours.
    if (IsSchemeChange(message))
        FollowSchemeChange();
    return result;
}
