// What the box draws over the control's own painting.
#include "edit/painting.h"

#include <climits>

#include "edit/box_state.h"
#include "edit/control.h"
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

// The text a drawing reads, locked for the length of one operation.
struct SourceText {
    HGLOBAL block;
    bool copied;  // a copy of the control's text, freed afterwards
    const char* text;
    int length;
};

// The passage's text, locked and measured once for a whole PaintDecorations; text is null
// outside it. Its pieces share that lock.
SourceText paintPassage;

bool TakeText(TextSource source, SourceText* out) {
    if (source == FromPassage && paintPassage.text) {
        *out = paintPassage;
        return true;
    }
    out->copied = source == FromControl;
    out->block = out->copied ? GetControlText() : Box.passageText;
    out->text = LockBlock(out->block);
    if (!out->text) {
        if (out->copied)
            FreeBlock(&out->block);
        return false;
    }
    out->length = TextLength(out->text);
    return true;
}

void ReleaseText(SourceText* source) {
    if (source->text == paintPassage.text)
        return;
    UnlockBlock(source->block);
    if (source->copied)
        FreeBlock(&source->block);
}

struct Frame {
    RECT rect;       // the control's formatting rectangle
    int topVisible;  // its first visible line
};

// What one PaintDecorations reads of the control once, where every range and arrow would ask
// again: the formatting rectangle, the first visible line and the starts of the lines the
// paint can reach (a call into the control's procedure each, a few hundred a paint). Outside
// a paint, and for lines beyond these, the control is asked.
enum : int { kKnownLineStarts = 128 };
struct PaintKnowledge {
    bool valid;
    Frame frame;
    int starts[kKnownLineStarts];
    KnownLines lines;
};
PaintKnowledge paintKnown;

int LineOf(int pos) {
    const int known = paintKnown.valid ? KnownLineOf(paintKnown.lines, pos) : -1;
    return known >= 0 ? known : static_cast<int>(AskControl(EM_LINEFROMCHAR, pos, 0));
}
int LineStart(int line) {
    const int known = paintKnown.valid ? KnownLineStart(paintKnown.lines, line) : -1;
    return known >= 0 ? known : static_cast<int>(AskControl(EM_LINEINDEX, line, 0));
}

// Before the first paint has measured it, the fixed height all the same.
int BoxLineHeight() {
    return Box.lineHeight > 0 ? Box.lineHeight : FIXED_LINE_HEIGHT;
}

Frame ReadFrame() {
    if (paintKnown.valid)
        return paintKnown.frame;
    Frame frame = {};
    AskControl(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&frame.rect));
    frame.topVisible = static_cast<int>(AskControl(EM_GETFIRSTVISIBLELINE, 0, 0));
    return frame;
}
int TopOfLine(const Frame& frame, int line) {
    return LineTop(frame.rect.top, BoxLineHeight(), line, frame.topVisible);
}

// Width of the characters start..end - 1 of one line in the context's font; a passage is
// measured in its own text, the other boxes in a copy of the control's.
int WidthOnLine(HDC dc, int start, int end) {
    if (start >= end)
        return 0;
    const bool passage = Box.mode == PassageMode;
    SourceText source;
    if (!TakeText(passage ? FromPassage : FromControl, &source))
        return 0;
    const Piece piece = WritablePiece(source.text, source.length, start, end - 1);
    SIZE size = {};
    if (piece.to >= piece.from) {
        const char* chars = source.text + piece.from;
        const int count = piece.to - piece.from + 1;
        if (passage)
            GetTextExtentPoint32A(dc, chars, count, &size);
        else
            GetTextExtentPointA(dc, chars, count, &size);
    }
    ReleaseText(&source);
    return size.cx;
}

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
    if (paintKnown.valid) {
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

// The context's own pen back before the paint's pens go (a pen still selected would not be
// deleted).
void DeletePaintPens(HDC dc, HGDIOBJ contextPen) {
    SelectObject(dc, contextPen);
    for (int i = 0; i < paintPenCount; ++i)
        DeleteObject(paintPens[i].pen);
    paintPenCount = 0;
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

int CharXOffset(HDC dc, int pos) {
    if (!Box.editWindow)
        return 0;
    const int start = LineStart(LineOf(pos));
    if (start >= pos)
        return 0;
    return WidthOnLine(dc, start, pos);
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
    const StyleLook look = LookOfStyle(style, BoxLineHeight());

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
    if (oldPen && !paintKnown.valid)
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

namespace {
// An arrow icon's two images as its resource holds them. DrawIcon selects the icon's bitmaps
// into a memory context for every single arrow, which costs more than all the rest of a
// paint; the same pixels come from the resource's bits, found once a paint: the mask ANDed,
// then the colour image XORed.
struct IconImage {
    int found;  // 0 not looked for this paint, 1 found, -1 drawn by DrawIcon
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } colour;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } mask;
    const BYTE* colourBits;
    const BYTE* maskBits;
};
IconImage paintImages[2];

// Only where the bits show as DrawIcon shows them: icons of their own 32 pixels and a display
// of true colour (below 24 bits an icon's bitmap holds its colours as the display does, and
// a display with a palette maps them to its own).
bool FindIconImage(HDC dc, const char* name, IconImage* image) {
    // Asked once a box (and again after the display changes): under wine each question is a
    // round trip to the display driver, a tenth of a whole repaint.
    if (!Box.displayBits)
        Box.displayBits = GetDeviceCaps(dc, BITSPIXEL);
    if (Box.displayBits < 24 || GetSystemMetrics(SM_CXICON) != 32 ||
        GetSystemMetrics(SM_CYICON) != 32)
        return false;
    HRSRC group = FindResourceA(ModuleInstance, name, RT_GROUP_ICON);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(ModuleInstance, group)));
    if (!directory)
        return false;
    // A group of one image, as each arrow is, needs no choosing (which costs more than the
    // rest): the number of the image stands in its one directory entry.
    if (directory[4] != 1 || directory[5] != 0)
        return false;
    HRSRC one = FindResourceA(ModuleInstance, MAKEINTRESOURCEA(directory[18] | directory[19] << 8),
                              RT_ICON);
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(ModuleInstance, one)));
    if (!header || header->biSize != sizeof(BITMAPINFOHEADER) || header->biWidth != 32 ||
        header->biHeight != 64 || header->biBitCount > 8 || header->biCompression != BI_RGB ||
        header->biClrUsed > 256)
        return false;
    const int colours = header->biClrUsed ? header->biClrUsed : 1 << header->biBitCount;
    CopyMemory(&image->colour, header, sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
    image->colour.header.biHeight = 32;  // the colour rows; the mask's follow them
    image->colour.header.biSizeImage = 0;
    image->mask.header = image->colour.header;
    image->mask.header.biBitCount = 1;
    image->mask.header.biClrUsed = image->mask.header.biClrImportant = 2;
    image->mask.colours[1] = {255, 255, 255, 0};
    image->colourBits = reinterpret_cast<const BYTE*>(header) + sizeof(BITMAPINFOHEADER) +
                        colours * sizeof(RGBQUAD);
    // Rows of 32 pixels at up to 8 bits fill whole 32-bit words: no padding.
    image->maskBits = image->colourBits + 4 * header->biBitCount * 32;
    return true;
}

void DrawIconImage(HDC dc, int x, int y, const IconImage& image) {
    StretchDIBits(dc, x, y, 32, 32, 0, 0, 32, 32, image.maskBits,
                  reinterpret_cast<const BITMAPINFO*>(&image.mask), DIB_RGB_COLORS, SRCAND);
    StretchDIBits(dc, x, y, 32, 32, 0, 0, 32, 32, image.colourBits,
                  reinterpret_cast<const BITMAPINFO*>(&image.colour), DIB_RGB_COLORS, SRCINVERT);
}
}  // namespace

void DrawArrow(HDC dc, int pos, int code) {
    const char* name = ArrowIconName(code, Box.keyYellowBox);
    if (!Box.editWindow || !name)
        return;
    const Frame frame = ReadFrame();
    const int x = frame.rect.left + CharXOffset(dc, pos);
    const int y = TopOfLine(frame, LineOf(pos));
    IconImage& image = paintImages[code == '7'];
    if (paintPassage.text && !image.found)
        image.found = FindIconImage(dc, name, &image) ? 1 : -1;
    if (paintPassage.text && image.found > 0) {
        DrawIconImage(dc, x, y, image);
        return;
    }
    HICON icon = LoadIconA(ModuleInstance, name);  // shared: not destroyed
    if (icon)
        DrawIcon(dc, x, y, icon);
}

// The characters one paint of the decorations can reach. Every paint draws every spot
// afresh, and measuring a spot asks the control for its lines and widths: a long passage
// would pay for all its spots on every paint, though only those of the visible lines show.
// Outside PaintDecorations every spot is in reach.
namespace {
struct Reach {
    int from, to;
};
Reach paintReach = {0, INT_MAX};

bool InReach(int from, int to) {
    return !PaintSkipsHiddenSpots || (to >= paintReach.from && from <= paintReach.to);
}

// The lines a paint reaches: the visible ones, one more line below (the control shows part of
// a line the rectangle cuts) and, above, as many lines as an arrow's icon is tall: an icon
// drawn on a line above the first visible one reaches down into it.
struct ReachedLines {
    int first, end;  // end: the line after them
};
ReachedLines LinesReached(const Frame& frame) {
    const int lineHeight = BoxLineHeight();
    const int shown = (frame.rect.bottom - frame.rect.top) / lineHeight + 1;
    const int above = GetSystemMetrics(SM_CYICON) / lineHeight + 1;
    return {frame.topVisible > above ? frame.topVisible - above : 0,
            frame.topVisible + shown + 1};
}

Reach VisibleReach(const ReachedLines& lines) {
    const int start = LineStart(lines.first);
    const int next = LineStart(lines.end);
    return {start > 0 ? start : 0, next >= 0 ? next : INT_MAX};
}

// Reads the frame and the starts of the reached lines (as far as the text has lines) for the
// paint about to begin.
void KnowThePaintsLines() {
    paintKnown.valid = false;
    paintKnown.frame = ReadFrame();
    const ReachedLines reached = LinesReached(paintKnown.frame);
    int known = 0;
    while (known < kKnownLineStarts && reached.first + known <= reached.end) {
        const int start = static_cast<int>(AskControl(EM_LINEINDEX, reached.first + known, 0));
        if (start < 0)
            break;
        paintKnown.starts[known++] = start;
    }
    paintKnown.lines = {reached.first, known - 1, paintKnown.starts};
    paintKnown.valid = true;
}
}  // namespace

bool PaintSkipsHiddenSpots = true;

void PaintInsertBoxes(HDC dc) {
    int count;
    const Spot* spots = LockSpots(Box.insertBoxes, &count);
    for (int i = 1; i <= count; ++i) {
        const Piece piece = StretchPiece(spots[i - 1]);
        if (!InReach(piece.from, piece.to))
            continue;
        DrawRange(dc, piece.from, piece.to, i == Box.keyYellowBox ? StyleKey : StyleInsertBox,
                  FromPassage);
    }
    UnlockSpots(Box.insertBoxes);
}

void PaintKeyAnswer(HDC dc) {
    const int key = KeyAnswerNumber(Box.keyYellowBox, SpotCount(Box.answerSpots));
    if (!key)
        return;
    const Piece piece = AnswerPiece(GetSpot(Box.answerSpots, key));
    if (InReach(piece.from, piece.to))
        DrawRange(dc, piece.from, piece.to, StyleKey, FromPassage);
}

void PaintShadeSpots(HDC dc) {
    int count;
    const Spot* spots = LockSpots(Box.shadeSpots, &count);
    for (int i = 0; i < count; ++i) {
        const Spot spot = spots[i];
        const Piece piece = StretchPiece(spot);
        if (piece.to >= piece.from && InReach(piece.from, piece.to) && !AnswerOverlaps(spot.lo, spot.hi))
            DrawRange(dc, piece.from, piece.to, StyleShade, FromPassage);
    }
    UnlockSpots(Box.shadeSpots);
}

namespace {
void PaintStretches(HDC dc, HGLOBAL list, RangeStyle style) {
    int count;
    const Spot* spots = LockSpots(list, &count);
    for (int i = 0; i < count; ++i) {
        const Piece piece = StretchPiece(spots[i]);
        if (InReach(piece.from, piece.to))
            DrawRange(dc, piece.from, piece.to, style, FromPassage);
    }
    UnlockSpots(list);
}
}  // namespace

void PaintUnderlineSpots(HDC dc) {
    PaintStretches(dc, Box.underlineSpots, StyleUnderline);
}

void PaintBoldSpots(HDC dc) {
    PaintStretches(dc, Box.boldSpots, StyleBold);
}

void PaintArrows(HDC dc) {
    int count;
    const Spot* marks = LockSpots(Box.arrowMarks, &count);
    for (int i = 0; i < count; ++i) {
        const Spot mark = marks[i];
        if (IsRecorded(mark) && InReach(mark.lo, mark.lo) && !AnswerOverlaps(mark.lo, mark.lo))
            DrawArrow(dc, mark.lo, mark.hi);
    }
    UnlockSpots(Box.arrowMarks);
}

void PaintCurrentAnswer(HDC dc) {
    const int answer = Box.currentAnswer;
    if (answer < 1 || answer > SpotCount(Box.answerSpots))
        return;
    const Piece piece = AnswerPiece(GetSpot(Box.answerSpots, answer));
    if (InReach(piece.from, piece.to))
        DrawRange(dc, piece.from, piece.to, StyleAnswer, FromPassage);
}

void PaintDecorations(HDC dc) {
    if (Box.lineHeight <= 0)
        return;
    KnowThePaintsLines();
    HGDIOBJ contextPen = GetCurrentObject(dc, OBJ_PEN);
    paintReach = VisibleReach(LinesReached(paintKnown.frame));
    // Nothing else changes the passage while it is painted: one lock and one length for all
    // its pieces. Nothing held here outlives the paint.
    SourceText passage;
    if (TakeText(FromPassage, &passage))
        paintPassage = passage;
    // Each pass draws over the earlier ones: the chosen answer last, over everything.
    PaintInsertBoxes(dc);
    PaintKeyAnswer(dc);
    PaintShadeSpots(dc);
    PaintUnderlineSpots(dc);
    PaintBoldSpots(dc);
    PaintArrows(dc);
    PaintCurrentAnswer(dc);
    paintReach = {0, INT_MAX};
    paintKnown.valid = false;
    DeletePaintPens(dc, contextPen);
    paintImages[0].found = paintImages[1].found = 0;
    if (paintPassage.text) {
        paintPassage.text = nullptr;
        ReleaseText(&passage);
    }
}
