// Window-free: which answer a caret position hits, and how a replacement in the passage moves
// its text and the spots behind it. Spot arrays are a list's entries 1..count as 0-based
// arrays; unrecorded entries are never hit and never moved.
#pragma once

#include "edit/spot.h"

// Number (from 1) of the first recorded answer spot with lo <= pos <= hi, 0 for none. The
// position just behind a spot still hits it; where two spots touch, the lower number wins.
int AnswerAtPosition(const Spot* answers, int count, int pos);

// The answer spot numbered `changed` grew by delta at its end: its hi moves, and so do both
// ends of every answer spot behind it.
void ShiftAnswerSpots(Spot* answers, int count, int changed, int delta);
// Replace mode, one list of another kind, when answer spot `answer` trades its own words
// (answer.lo..answer.hi - 1) for the replace text, delta characters longer: every mark with an
// end among those words (an arrow: its place; an empty stretch: its place) is set aside
// (spot.h), and of the others each end behind the words moves by delta, each end before them
// stays.
void SetMarksAside(Spot* marks, int count, Spot answer, int delta, bool codeInHi);
// The answer starting at answerLo gets its own words back, delta characters longer than the
// replace text: the ends behind it move back, and the marks set aside return to their places.
// After a SetMarksAside of the same answer the list is as it was.
void BringMarksBack(Spot* marks, int count, int answerLo, int delta, bool codeInHi);

// Puts `with` (withLength characters) in place of text[lo..hi-1] of a NUL-terminated text of
// `length` characters, moving the tail and its NUL; the buffer must hold the result.
void SpliceText(char* text, int length, int lo, int hi, const char* with, int withLength);

// Where MakeLineVisible starts its selection: the text's start for a line of 0 or less, else
// lineIndex (the control's first character of the line before `line`); a line past the last
// one (lineIndex -1) starts at the text's last character, so the end is shown.
int LineScrollStart(int line, int lineIndex, int textLength);
