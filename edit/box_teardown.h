// The end of a box: its window taken down and what it held released. Both the erase and the
// window procedure (when the runtime's window has gone) end a box this way.
#pragma once

// Everything the box owns besides its scalars and its text; the replace text is kept when
// asked, since one stored while no box is up belongs to the next creation.
void ReleaseBoxHandles(bool keepReplaceText);
void DestroyBox();
void ResetBoxState();
void ReleaseBoxText();
