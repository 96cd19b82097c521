// Essay and browse boxes show selections in the window's colours swapped (white on black on the
// default colours) by changing the system colours while the runtime is active, unless the
// companion "LOGBOOK.DLL" is loaded.
#pragma once

#include "edit/colour_rules.h"

void SetEssayHighlightColors(int on);
// After the window's colours may have changed (the box's window made, a change of colour
// scheme), with the window's colours `now`: the selection colours the desktop now has become
// the ones an erase gives back, unless they are the box's own, and the box's own follow the
// window's colours.
void FollowBoxColours(WindowColours now);
int LogbookLoaded();
