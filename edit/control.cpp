#include "edit/control.h"

#include "edit/box_state.h"

void SelectRange(int from, int to) {
    SendMessageA(Box.editWindow, EM_SETSEL, from, to);
    SendMessageA(Box.editWindow, EM_SCROLLCARET, 0, 0);
}

Selection ReadSelection(HWND window) {
    DWORD start = 0, end = 0;
    SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

LRESULT AskControl(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Box.baseEditProc)
        return SendMessageA(Box.editWindow, message, wParam, lParam);
    return CallWindowProcA(Box.baseEditProc, Box.editWindow, message, wParam, lParam);
}
