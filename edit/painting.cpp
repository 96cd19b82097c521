// What the box draws over the control's own painting.
#include "edit/painting.h"

#include "edit/box_state.h"

void DrawBoxEdgeLine() {
    if (!Box.editWindow)
        return;
    HDC dc = GetWindowDC(Box.editWindow);
    if (!dc)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, Box.boxWidth - 1, 0, nullptr);
    LineTo(dc, Box.boxWidth - 1, Box.boxHeight);
    SelectObject(dc, previous);
    ReleaseDC(Box.editWindow, dc);
    DeleteObject(pen);
}
