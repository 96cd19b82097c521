// A change of colour scheme while a box is up (the high-contrast shortcut pressed mid-passage):
// the system tells the runtime's windows, the box among them (a pop-up is a top-level window),
// with WM_SYSCOLORCHANGE, WM_SETTINGCHANGE or WM_THEMECHANGED.
#pragma once

#include <windows.h>

bool IsSchemeChange(UINT message);
// The box repaints where its window's colours changed, and an essay or browse box's selection
// colours follow the new scheme.
void FollowSchemeChange();
