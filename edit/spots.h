// Passage spots and answers: the markup stripped into spot lists at creation, answers chosen
// by click or by number, the replace text swapped into the chosen spot, and the exports
// that steer a passage from the course.
#pragma once

#include <windows.h>

void ParsePassageMarkup();
void SelectAnswerAtCaret();
void SelectAnswer(int n);
int SwapAnswerText(int oldAnswer, int newAnswer);
HGLOBAL CopySpotText(int i);
int ReplaceSpotInControl(int i, HGLOBAL text, int lo, int hi);
// Which way a replace-mode swap goes: the replace text into an answer spot, or the spot's
// own words back. The marks among its words are set aside for the one and come back with the
// other.
enum SwapStep { IntoReplaceText, BackToOwnWords };
int ReplaceSpotInPassage(int i, HGLOBAL text, SwapStep step);
void ShiftSpotsAfter(int i, int delta, SwapStep step);
void ScrollLineIntoView(int line, int force);

extern "C" {
void WINAPI MakeLineVisible(LONG line);
void WINAPI MakeLineVisibleForceIt(LONG line);
LONG WINAPI FreezeScroll();
void WINAPI SetKeyYellowBox(LONG n);
void WINAPI SetBlueBox(LONG lo, LONG hi);
}
