// Where the box's drawings go: the text they write from, the control's formatting rectangle and
// first visible line, the line of a position and the width of characters. One paint of the
// decorations reads what it needs once (KnowThePaintsLines) and every range and arrow of that
// paint shares it; outside a paint every question goes to the control.
#pragma once

#include <windows.h>

#include "edit/paint_rules.h"

// The text a drawing reads, locked for the length of one operation.
struct SourceText {
    HGLOBAL block;
    bool copied;  // a copy of the control's text, freed afterwards
    const char* text;
    int length;
};
bool TakeText(TextSource source, SourceText* out);
void ReleaseText(SourceText* source);

struct Frame {
    RECT rect;       // the control's formatting rectangle
    int topVisible;  // its first visible line
};
Frame ReadFrame();
int LineOf(int pos);
int LineStart(int line);
// Before the first paint has measured it, the fixed height all the same.
int BoxLineHeight();
int TopOfLine(const Frame& frame, int line);
// Width of the characters start..end - 1 of one line in the context's font.
int WidthOnLine(HDC dc, int start, int end);

// The lines one paint of the decorations can reach: the visible ones, one more below and, above,
// as many as an arrow's icon is tall.
struct ReachedLines {
    int first, end;  // end: the line after them
};
ReachedLines LinesReached(const Frame& frame);

// A paint of the decorations under way: the frame and the starts of the reached lines read, the
// passage locked once for all its pieces. Nothing of it outlives EndPaintGeometry.
void BeginPaintGeometry();
void EndPaintGeometry();
bool InPaint();
// The passage's text is locked for the whole paint (arrows find their icons once a paint then).
bool PassageLockedForPaint();

// The window's colours the decorations are drawn in: asked once a paint, at the first drawing
// that needs them, and by each drawing outside a paint.
WindowColours DrawingColours(HDC dc);
