// The report's picture of a whole passage: how tall the box must be to show all of it, and the
// marks drawn over it on the screen just before its picture is taken (each answer's stretch
// framed, each warned character framed more heavily), as the report's listing marks them.
#pragma once

#include <windows.h>

#include "host/picture_marks.h"

// The colours of the marks, which the report's page names.
const COLORREF kAnswerFrame = RGB(0, 0, 255);
const COLORREF kWarnedFrame = RGB(154, 52, 18);

// The height a box needs to show every line of its text: its lines at the font's height, and
// what its border and margins take.
long NeededHeight(HWND box);
// The box's lines in all.
long LineCount(HWND box);
// Draws the marks over the box as it shows now.
void DrawMarks(HWND box, const PassageMarks& marks);
