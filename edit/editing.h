// The course's editing commands (no clipboard: texts pass as string results and arguments),
// the one-level undo of an essay box, and its freeze and selection exports.
#pragma once

#include <windows.h>

void TakeUndoSnapshot();

extern "C" {
HGLOBAL WINAPI EditboxCut();
HGLOBAL WINAPI EditboxCopy();
LONG WINAPI EditboxPaste(const char* text);
LONG WINAPI EditboxClear();
LONG WINAPI EditboxUndo();
HGLOBAL WINAPI EditboxGetText(const char* ignored);
void WINAPI FreezeEssayBox(LONG freeze);
void WINAPI EssayBoxSetSel(LONG low, LONG high);
LONG WINAPI EssayBoxGetSelLow();
LONG WINAPI EssayBoxGetSelHi();
}
