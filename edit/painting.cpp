// What the box draws over the control's own painting: ranges of characters in their styles,
// the key colour, the edge line.
#include "edit/painting.h"

#include "edit/box_state.h"
#include "edit/paint_geometry.h"
#include "edit/spot_list.h"
#include "frame/module.h"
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

namespace {

COLORREF KeyColour(HDC dc, HPALETTE* made, HPALETTE* previous) {
    const COLORREF nearest = GetNearestColor(dc, kKeyYellow);
    if (nearest == kKeyYellow)
        return nearest;
    HPALETTE palette = CreateKeyPalette();
    if (!palette)
        return nearest;
    *made = palette;
    *previous = SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
    const COLORREF again = GetNearestColor(dc, kKeyYellow);
    if (again == kKeyYellow)
        return again;
    return PALETTEINDEX(GetNearestPaletteIndex(palette, kKeyYellow));
}

// The pens of the rules: within a paint one of each colour serves every range and is deleted
// when the paint ends; outside a paint each range makes its own (`owned`).
struct PaintPen {
    COLORREF colour;
    HPEN pen;
};
PaintPen paintPens[4];
int paintPenCount;

HPEN RulePen(COLORREF colour, bool* owned) {
    if (InPaint()) {
        for (int i = 0; i < paintPenCount; ++i)
            if (paintPens[i].colour == colour)
                return paintPens[i].pen;
        if (paintPenCount < 4) {
            HPEN pen = CreatePen(PS_SOLID, 1, colour);
            if (pen)
                paintPens[paintPenCount++] = {colour, pen};
            return pen;
        }
    }
    *owned = true;
    return CreatePen(PS_SOLID, 1, colour);
}

void DrawRules(HDC dc, const StyleLook& look, const HPEN* pens, int x, int xEnd, int y) {
    for (int i = 0; i < look.ruleCount; ++i) {
        if (GetCurrentObject(dc, OBJ_PEN) != pens[i])
            SelectObject(dc, pens[i]);
        MoveToEx(dc, x, y + look.rules[i].offset, nullptr);
        LineTo(dc, xEnd, y + look.rules[i].offset);
    }
}

void WritePiece(HDC dc, const StyleLook& look, const RECT& rect, int x, int y, int from, int to,
                TextSource source) {
    if (!look.writesText)
        return;
    DrawLinePiece(dc, rect, x, y, from, to, source);
    if (look.writesTwice)
        DrawLinePiece(dc, rect, x + 1, y, from, to, source);
}

}  // namespace

// The context's own pen back before the paint's pens go (a pen still selected would not be
// deleted).
void DeletePaintPens(HDC dc, HGDIOBJ contextPen) {
    SelectObject(dc, contextPen);
    for (int i = 0; i < paintPenCount; ++i)
        DeleteObject(paintPens[i].pen);
    paintPenCount = 0;
}

void DrawLinePiece(HDC dc, const RECT& rect, int x, int y, int from, int to, TextSource source) {
    if (!Box.editWindow)
        return;
    SourceText text;
    if (!TakeText(source, &text))
        return;
    const Piece piece = WritablePiece(text.text, text.length, from, to);
    // A line the rectangle cuts would show the control's clipped characters under whole ones.
    if (piece.to >= piece.from && LineFits(y, BoxLineHeight(), rect.top, rect.bottom))
        TextOutA(dc, x, y, text.text + piece.from, piece.to - piece.from + 1);
    ReleaseText(&text);
}

void DrawRange(HDC dc, int from, int to, RangeStyle style, TextSource source) {
    // An empty range (an empty selection, an empty spot) covers nothing; the control would
    // place a position of -1 on the caret's line.
    if (!Box.editWindow || from < 0 || to < from)
        return;
    const int first = LineOf(from);
    const int last = LineOf(to);
    if (last < first)
        return;
    const Frame frame = ReadFrame();
    // The written black and white are the window's text and ground; the fixed grounds ask for
    // nothing.
    const WindowColours colours =
        StyleTakesWindowColours(style) ? DrawingColours(dc) : kWrittenColours;
    const StyleLook look = LookOfStyle(style, BoxLineHeight(), colours);

    const COLORREF oldText = SetTextColor(dc, look.textColour);
    const COLORREF oldBackground = GetBkColor(dc);
    const int oldMode = GetBkMode(dc);
    HPALETTE keyPalette = nullptr, oldPalette = nullptr;
    switch (look.background) {
    case Background::Unchanged:
        break;
    case Background::Transparent:
        SetBkMode(dc, TRANSPARENT);
        break;
    case Background::Opaque:
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, look.backgroundColour);
        break;
    case Background::OpaqueKey:
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, KeyColour(dc, &keyPalette, &oldPalette));
        break;
    case Background::OpaqueNearest:
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetNearestColor(dc, look.backgroundColour));
        break;
    }
    HPEN pens[3] = {};
    bool ownPens[3] = {};
    for (int i = 0; i < look.ruleCount; ++i)
        pens[i] = RulePen(look.rules[i].colour, &ownPens[i]);
    HGDIOBJ oldPen = look.ruleCount ? GetCurrentObject(dc, OBJ_PEN) : nullptr;
    HGDIOBJ oldFont = look.boxFont && Box.boxFont ? SelectObject(dc, Box.boxFont) : nullptr;

    int x = frame.rect.left + CharXOffset(dc, from);
    int y = TopOfLine(frame, first);
    for (int line = first; line < last; ++line) {
        const int end = LineStart(line + 1) - 1;
        WritePiece(dc, look, frame.rect, x, y, from, end, source);
        DrawRules(dc, look, pens, x, frame.rect.right, y);
        from = end + 1;
        x = frame.rect.left;
        y = TopOfLine(frame, line + 1);
    }
    WritePiece(dc, look, frame.rect, x, y, from, to, source);
    // Where the last line's rules end; a style without rules has no use for it.
    if (look.ruleCount) {
        const int xEnd = frame.rect.left + WidthOnLine(dc, LineStart(last), to + 1);
        DrawRules(dc, look, pens, x, xEnd, y);
    }

    if (oldFont)
        SelectObject(dc, oldFont);
    // Within a paint the next range's rules choose their own pens, and the paint puts the
    // context's pen back once at its end.
    if (oldPen && !InPaint())
        SelectObject(dc, oldPen);
    for (int i = 0; i < look.ruleCount; ++i)
        if (pens[i] && ownPens[i])
            DeleteObject(pens[i]);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBackground);
    if (keyPalette) {
        SelectPalette(dc, oldPalette, FALSE);
        RealizePalette(dc);
        DeleteObject(keyPalette);
    }
}

int AnswerOverlaps(int a, int b) {
    const int answer = Box.currentAnswer;
    if (answer < 1 || answer > SpotCount(Box.answerSpots))
        return 0;
    return AnswerHolds(GetSpot(Box.answerSpots, answer), a, b);
}

HPALETTE CreateKeyPalette() {
    HGLOBAL block = NewBlock(sizeof(LOGPALETTE) + (kKeyPaletteSize - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(LockBlock(block));
    HPALETTE made = nullptr;
    if (palette) {
        palette->palVersion = 0x300;
        palette->palNumEntries = kKeyPaletteSize;
        for (int i = 0; i < kKeyPaletteSize; ++i) {
            const PaletteColour c = KeyPaletteEntry(i);
            palette->palPalEntry[i] = {c.red, c.green, c.blue,
                                       static_cast<BYTE>(c.flags & kReservedEntry ? PC_RESERVED : 0)};
        }
        made = CreatePalette(palette);
        UnlockBlock(block);
    }
    FreeBlock(&block);
    return made;
}

