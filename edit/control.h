// Thin wrappers over the EDIT control's messages that every part of the box sends, and the
// few things every part asks of the control: its text, the focus, its own procedure.
#pragma once

#include <windows.h>

// Selects from..to and scrolls the caret into view: every selection change of the box.
void SelectRange(int from, int to);

struct Selection {
    int start, end;  // end exclusive
};
Selection ReadSelection(HWND window);

// A question to the box's control (its lines, rectangle, scroll position), put to the
// control's own procedure: sent to the window, each would also pass EditDlg's rules, which
// cost more than the answer where a paint asks a few hundred of them.
LRESULT AskControl(UINT message, WPARAM wParam, LPARAM lParam);

// The EDIT class procedure's handling of the message, as if EditDlg were not there.
LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The control's text in a new zero-filled movable block of its length + `extra` bytes; null
// without a box or when refused. `wholeOnly`: null also when the control copied fewer
// characters than it announced.
HGLOBAL CopyControlText(int extra, bool wholeOnly);
// A new movable block with the control's current text, whole; null without a box or when
// refused.
HGLOBAL GetControlText();

extern "C" LONG WINAPI EditBoxSetFocus();
