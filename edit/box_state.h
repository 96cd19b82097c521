// The one box of the process: every part of edit reads and writes this record.
#pragma once

#include <windows.h>

#include "edit/box_rules.h"

struct EditBoxState {
    // The box window and its mode.
    HWND editWindow;
    int mode;
    WNDPROC subclassProc;   // EditDlg once MakeBoxWindow ran for this box, in every mode
    WNDPROC baseEditProc;   // the EDIT class procedure EditDlg passes messages on to
    HFONT boxFont;
    int paintSuspended;     // the box's own code is loading text or moving the selection
    int boxLeft, boxTop, boxWidth, boxHeight;

    // The host's windows.
    char* mainClassName;          // locked 81-byte blocks, kept until the reset
    char* presentationClassName;
    char* classNameScratch;       // 256 bytes, for FindZIZWindow
    HGLOBAL mainClassBlock, presentationClassBlock, classNameScratchBlock;
    HWND hostWindow;              // receives every variable message of the box
    HWND parentWindow;            // the box's parent; focus goes back to it in modes 0 and 1

    // Text, replace text and undo.
    HGLOBAL passageText;
    int textCapacity;
    HGLOBAL replaceText;
    int replaceArmed;
    HGLOBAL undoText;
    int undoSelStart, undoSelEnd;
    int typingRun;

    // The desktop's selection colours as found at creation.
    COLORREF savedHighlightColor;
    COLORREF savedHighlightTextColor;

    // Passage spots and answers.
    HGLOBAL answerSpots, insertBoxes, underlineSpots, boldSpots, shadeSpots, arrowMarks;
    HGLOBAL savedSpotText;
    int currentAnswer;
    int lineHeight;
    int keyYellowBox;
    int blueBoxLo, blueBoxHi;
    int spotClicksEnabled;

    // Monitors.
    int monitorEssayBox;
    int typeSinceNext;
    int dumbArrowHits;
    int essayFrozen;
};

extern EditBoxState Box;

// Lifecycle (box.cpp).
LONG CreateBox(HGLOBAL text, int x, int y, int height, int width, const char* fontName,
               int fontHeight, int bold, int mode, int initialAnswer, const char* replace,
               int replaceFlag);
void MakeBoxWindow();
void DestroyBox();
void ResetBoxState();
void ReleaseBoxText();
void PrepareHostLookup();
HWND FindHostWindow();
void SetEssayHighlightColors(int on);
int LogbookLoaded();
void DrawBoxEdgeLine();
// Selects from..to and scrolls the caret into view: every selection change of the box.
void SelectRange(int from, int to);

// Text sources (text_source.cpp).
HGLOBAL ReadTextFile(const char* name);
int StoreReplaceText(const char* text);

// Monitor variables (monitor.cpp).
void PublishScrollState();
void PublishBadClick();
void PublishCurrentAnswer(int n);
void NoteEssayActivity(int v);
void PublishEssayActivity();
void PublishArrowKey(int key);
void PublishEssaySelection(HWND window);
int PublishEssayKey(HWND window, int key);

// Exports.
extern "C" {
LONG WINAPI EditboxDisplay(const char* fileName, LONG x, LONG y, LONG height, LONG width,
                           const char* fontName, LONG fontHeight, LONG bold, LONG mode,
                           LONG answer, const char* replace, LONG replaceFlag);
LONG WINAPI EditboxDisplayfromVar(const char* text, LONG x, LONG y, LONG height, LONG width,
                                  const char* fontName, LONG fontHeight, LONG bold, LONG mode,
                                  LONG answer, const char* replace, LONG replaceFlag);
LONG WINAPI SetReplaceText(const char* text);
void WINAPI EssayBoxHitNext();
LRESULT WINAPI EditDlg(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI FindZIZWindow(HWND window, LPARAM result);
LONG WINAPI EditboxErase();
LONG WINAPI EditBoxExists();
LONG WINAPI EditBoxSetFocus();
}
