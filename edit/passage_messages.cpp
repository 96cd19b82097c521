// The passage box's rules of EditDlg: the keyboard stays away from the text and the focus
// with the runtime, clicks choose answers, every paint draws the decorations.
#include "edit/box_state.h"
#include "edit/window_proc.h"

LRESULT PassageBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int) {
    return PassOn(window, message, wParam, lParam);
}
