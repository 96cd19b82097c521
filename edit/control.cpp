/*
 * Talks to the edit control by messages, sent to its window or handed straight to
 * Box.baseEditProc. The shared Box supplies the window except in ReadSelection and PassOn, which
 * take one. The caller of CopyControlText owns the returned block.
 */
#include "edit/control.h"

#include "edit/box_state.h"
#include "frame/movable.h"

void SelectRange(int from, int to) {
    SendMessageA(Box.editWindow, EM_SETSEL, from, to);
    SendMessageA(Box.editWindow, EM_SCROLLCARET, 0, 0);
}

Selection ReadSelection(HWND window) {
    DWORD start = 0, end = 0;
    // The pointers receive full 32-bit positions; the packed return value has only 16 bits for
    // each.
    SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

LRESULT AskControl(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Box.baseEditProc)
        return SendMessageA(Box.editWindow, message, wParam, lParam);
    return CallWindowProcA(Box.baseEditProc, Box.editWindow, message, wParam, lParam);
}

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Sending to the window here, as AskControl does, could re-enter the calling window procedure
    // endlessly.
    if (!Box.baseEditProc)
        return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(Box.baseEditProc, window, message, wParam, lParam);
}

HGLOBAL CopyControlText(int extra, bool wholeOnly) {
    if (!Box.editWindow)
        return nullptr;
    const int length = static_cast<int>(SendMessageA(Box.editWindow, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT may write length + 1 bytes, so extra must be at least 1: ten characters need
    // eleven bytes.
    HGLOBAL block = NewBlock(length + extra);
    char* text = LockBlock(block);
    if (!text) {
        FreeBlock(&block);
        return nullptr;
    }
    const int copied = static_cast<int>(
        SendMessageA(Box.editWindow, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text)));
    UnlockBlock(block);
    // A text that changed under the copy is no copy of it.
    if (wholeOnly && copied != length)
        FreeBlock(&block);
    return block;
}

HGLOBAL GetControlText() {
    return CopyControlText(1, true);
}

extern "C" LONG WINAPI EditBoxSetFocus() {
    if (Box.editWindow)
        SetFocus(Box.editWindow);
    return 1;
}
