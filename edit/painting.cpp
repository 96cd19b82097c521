// What the box draws over the control's own painting.
#include "edit/painting.h"

#include "edit/box_state.h"
#include "frame/movable.h"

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

void MeasureLineHeight(HDC) {
    Box.lineHeight = FIXED_LINE_HEIGHT;
}

HGLOBAL GetControlText() {
    if (!Box.editWindow)
        return nullptr;
    const int length = static_cast<int>(SendMessageA(Box.editWindow, WM_GETTEXTLENGTH, 0, 0));
    HGLOBAL block = NewBlock(length + 1);
    char* text = LockBlock(block);
    if (!text) {
        FreeBlock(&block);
        return nullptr;
    }
    const int copied = static_cast<int>(
        SendMessageA(Box.editWindow, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text)));
    UnlockBlock(block);
    // A text that changed under the copy is no copy of it.
    if (copied != length)
        FreeBlock(&block);
    return block;
}

// PLACEHOLDERS, replaced by the passage painting work: they draw nothing yet.
int CharXOffset(HDC, int) { return 0; }
void DrawLinePiece(HDC, const RECT&, int, int, int, int, TextSource) {}
void DrawRange(HDC, int, int, RangeStyle, TextSource) {}
int AnswerOverlaps(int, int) { return 0; }
HPALETTE CreateKeyPalette() { return nullptr; }
void DrawArrow(HDC, int, int) {}
void PaintDecorations(HDC) {}
