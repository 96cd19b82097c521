// Where the box's drawings go, read from the control once a paint where a paint is under way.
#include "edit/paint_geometry.h"

#include "edit/box_colours.h"
#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/painting.h"
#include "frame/movable.h"

namespace {

// The passage's text, locked and measured once for a whole paint of the decorations; text is
// null outside it. Its pieces share that lock.
SourceText paintPassage;

// What one paint reads of the control once, where every range and arrow would ask again: the
// formatting rectangle, the first visible line and the starts of the lines the paint can reach
// (a call into the control's procedure each, a few hundred a paint). Outside a paint, and for
// lines beyond these, the control is asked.
enum : int { kKnownLineStarts = 128 };
struct PaintKnowledge {
    bool valid;
    Frame frame;
    int starts[kKnownLineStarts];
    KnownLines lines;
};
PaintKnowledge paintKnown;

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

// The lock that BeginPaintGeometry took of the passage, given back at the end.
SourceText lockedPassage;

// The window's colours within a paint, once asked.
bool paintColoursKnown;
WindowColours paintColours;

}  // namespace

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

int LineOf(int pos) {
    const int known = paintKnown.valid ? KnownLineOf(paintKnown.lines, pos) : -1;
    return known >= 0 ? known : static_cast<int>(AskControl(EM_LINEFROMCHAR, pos, 0));
}

int LineStart(int line) {
    const int known = paintKnown.valid ? KnownLineStart(paintKnown.lines, line) : -1;
    return known >= 0 ? known : static_cast<int>(AskControl(EM_LINEINDEX, line, 0));
}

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

// A passage is measured in its own text, the other boxes in a copy of the control's.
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

int CharXOffset(HDC dc, int pos) {
    if (!Box.editWindow)
        return 0;
    const int start = LineStart(LineOf(pos));
    if (start >= pos)
        return 0;
    return WidthOnLine(dc, start, pos);
}

// The control shows part of a line the rectangle cuts, and an icon drawn on a line above the
// first visible one reaches down into it.
ReachedLines LinesReached(const Frame& frame) {
    const int lineHeight = BoxLineHeight();
    const int shown = (frame.rect.bottom - frame.rect.top) / lineHeight + 1;
    const int above = GetSystemMetrics(SM_CYICON) / lineHeight + 1;
    return {frame.topVisible > above ? frame.topVisible - above : 0,
            frame.topVisible + shown + 1};
}

void BeginPaintGeometry() {
    KnowThePaintsLines();
    // Nothing else changes the passage while it is painted: one lock and one length for all
    // its pieces.
    if (TakeText(FromPassage, &lockedPassage))
        paintPassage = lockedPassage;
}

void EndPaintGeometry() {
    paintKnown.valid = false;
    paintColoursKnown = false;
    if (paintPassage.text) {
        paintPassage.text = nullptr;
        ReleaseText(&lockedPassage);
    }
}

bool InPaint() {
    return paintKnown.valid;
}

bool PassageLockedForPaint() {
    return paintPassage.text != nullptr;
}

WindowColours DrawingColours(HDC dc) {
    if (!InPaint())
        return AskBoxColours(dc);
    if (!paintColoursKnown) {
        paintColours = AskBoxColours(dc);
        paintColoursKnown = true;
    }
    return paintColours;
}
