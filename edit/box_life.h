// The life of the box: creation in its four modes, erasing, and the small exports that ask
// after it.
#pragma once

#include <windows.h>

LONG CreateBox(HGLOBAL text, int x, int y, int height, int width, const char* fontName,
               int fontHeight, int bold, int mode, int initialAnswer, const char* replace,
               int replaceFlag);
void MakeBoxWindow();

extern "C" {
LONG WINAPI EditboxDisplay(const char* fileName, LONG x, LONG y, LONG height, LONG width,
                           const char* fontName, LONG fontHeight, LONG bold, LONG mode,
                           LONG answer, const char* replace, LONG replaceFlag);
LONG WINAPI EditboxDisplayfromVar(const char* text, LONG x, LONG y, LONG height, LONG width,
                                  const char* fontName, LONG fontHeight, LONG bold, LONG mode,
                                  LONG answer, const char* replace, LONG replaceFlag);
LONG WINAPI EditboxErase();
LONG WINAPI EditBoxExists();
}
