// What the box draws over the control's own painting.
#pragma once

// The line at the box's right inner edge of a passage box.
void DrawBoxEdgeLine();
