// The seven passes of a passage's decorations, in their order, over the spots a paint can reach.
#include <climits>

#include "edit/box_state.h"
#include "edit/paint_geometry.h"
#include "edit/painting.h"
#include "edit/spot_list.h"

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

Reach VisibleReach(const ReachedLines& lines) {
    const int start = LineStart(lines.first);
    const int next = LineStart(lines.end);
    return {start > 0 ? start : 0, next >= 0 ? next : INT_MAX};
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
    BeginPaintGeometry();
    HGDIOBJ contextPen = GetCurrentObject(dc, OBJ_PEN);
    paintReach = VisibleReach(LinesReached(ReadFrame()));
    // Each pass draws over the earlier ones: the chosen answer last, over everything.
    PaintInsertBoxes(dc);
    PaintKeyAnswer(dc);
    PaintShadeSpots(dc);
    PaintUnderlineSpots(dc);
    PaintBoldSpots(dc);
    PaintArrows(dc);
    PaintCurrentAnswer(dc);
    // Nothing held here outlives the paint.
    paintReach = {0, INT_MAX};
    EndPaintGeometry();
    DeletePaintPens(dc, contextPen);
    ForgetArrowImages();
}
