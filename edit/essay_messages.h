// The essay and browse boxes' rules of EditDlg, after the rules common to every attached mode.
#pragma once

#include <windows.h>

LRESULT EssayBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
