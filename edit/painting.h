// What the box draws over the control's own painting: a passage's decorations, the blue box
// of essay and browse boxes, the edge line.
#pragma once

#include <windows.h>

#include "edit/paint_rules.h"

void MeasureLineHeight(HDC dc);
int CharXOffset(HDC dc, int pos);
void DrawLinePiece(HDC dc, const RECT& rect, int x, int y, int from, int to, TextSource source);
void DrawRange(HDC dc, int from, int to, RangeStyle style, TextSource source);
int AnswerOverlaps(int a, int b);
HPALETTE CreateKeyPalette();
void DrawArrow(HDC dc, int pos, int code);

void PaintDecorations(HDC dc);
// Whether PaintDecorations passes over the spots wholly outside the visible lines (and the
// lines an arrow's icon reaches from); off, every spot is drawn and clipped.
extern bool PaintSkipsHiddenSpots;
void PaintInsertBoxes(HDC dc);
void PaintKeyAnswer(HDC dc);
void PaintShadeSpots(HDC dc);
void PaintUnderlineSpots(HDC dc);
void PaintBoldSpots(HDC dc);
void PaintArrows(HDC dc);
void PaintCurrentAnswer(HDC dc);
// The end of a paint of the decorations: the context's own pen back, the paint's rule pens
// deleted, the arrows' images looked for afresh by the next paint.
void DeletePaintPens(HDC dc, HGDIOBJ contextPen);
void ForgetArrowImages();

// The line at the box's right inner edge of a passage box.
void DrawBoxEdgeLine();
