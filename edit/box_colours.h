// The colours the box's control paints with, asked as the control asks for them: WM_CTLCOLOREDIT
// to its parent with a device context, the parent's answer set into the context (the system's
// window-text and window colours where the parent leaves it to the default procedure). A
// runtime that colours the box gets its decorations in its own colours.
#pragma once

#include <windows.h>

#include "edit/colour_rules.h"

// On `dc`, a context of the box, which is left as it was found. Without a box, or a box
// without a parent: the system's window colours.
WindowColours AskBoxColours(HDC dc);
// The same on a context of the box's own, taken for the question.
WindowColours CurrentBoxColours();
