// EditDlg: what of the box's messages reaches the EDIT control. The rules common to every
// attached mode run first (window_proc.cpp), then the passage box's (passage_messages.cpp)
// or the essay and browse boxes' (essay_messages.cpp), each in the order of its rules.
#pragma once

#include <windows.h>

extern "C" LRESULT WINAPI EditDlg(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
