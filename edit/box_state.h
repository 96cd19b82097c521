// The one box of the process: every part of edit reads and writes this record.
#pragma once

#include <windows.h>

#include "edit/modes.h"
#include "frame/scratch.h"

struct EditBoxState {
    // The box window and its mode.
    HWND editWindow;
    int mode;
    WNDPROC subclassProc;   // EditDlg once MakeBoxWindow ran for this box, in every mode
    WNDPROC baseEditProc;   // the EDIT class procedure EditDlg passes messages on to
    HFONT boxFont;
    int paintSuspended;     // the box's own code is loading text or moving the selection
    int ownEdit;            // the box's own code is changing the control's text (EditControl)
    int holdsFocus;         // a passage box's control has the keyboard (and so a caret)
    int displayBits;        // the display's bits per pixel as a paint found them; 0: ask again
    int boxLeft, boxTop, boxWidth, boxHeight;

    // The host's windows.
    ScratchBlock mainClassName;          // 81 bytes each, locked until the reset
    ScratchBlock presentationClassName;
    ScratchBlock classNameScratch;       // 256 bytes, for FindZIZWindow
    HWND hostWindow;              // receives every variable message of the box
    HWND parentWindow;            // the box's parent; focus goes back to it in modes 0 and 1
    // A box whose window went without an erase (the runtime's window took it along): its
    // answer is kept for the next EditboxErase, which the course reads it from.
    int lostBox;
    int lostBoxAnswer;

    // Text, replace text and undo.
    HGLOBAL passageText;
    int textCapacity;
    HGLOBAL replaceText;
    int replaceArmed;
    HGLOBAL undoText;
    int undoSelStart, undoSelEnd;
    int typingRun;

    // The desktop's selection colours as found at creation (or as a change of colour scheme
    // brought them while the box was up).
    COLORREF savedHighlightColor;
    COLORREF savedHighlightTextColor;
    // An essay or browse box's own selection colours: whether they are in force, and which.
    int essayColorsOn;
    COLORREF essayHighlightColor;
    COLORREF essayHighlightTextColor;
    // The window's text and ground colours as the box last asked for them (colorsKnown 0: not
    // asked since the box was made): a change of colour scheme repaints a box whose changed.
    int colorsKnown;
    COLORREF knownTextColor;
    COLORREF knownGroundColor;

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
