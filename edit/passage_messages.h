// The passage box's rules of EditDlg, after the rules common to every attached mode.
#pragma once

#include <windows.h>

// `answerBefore`: the chosen answer when the message arrived, to tell whether a click chose.
LRESULT PassageBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                          int answerBefore);
