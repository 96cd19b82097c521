// The end of a box: detach, destroy, and every field back to its reset value.
#include "edit/box_teardown.h"

#include <initializer_list>

#include "edit/box_state.h"
#include "frame/movable.h"

void ReleaseBoxHandles(bool keepReplaceText) {
    FreeBlock(&Box.undoText);
    for (HGLOBAL* list : {&Box.answerSpots, &Box.insertBoxes, &Box.underlineSpots,
                          &Box.boldSpots, &Box.shadeSpots, &Box.arrowMarks})
        FreeBlock(list);
    FreeBlock(&Box.savedSpotText);
    if (!keepReplaceText)
        FreeBlock(&Box.replaceText);
    if (Box.boxFont)
        DeleteObject(Box.boxFont);
    // Cleared so that a second release does not delete the same font again.
    Box.boxFont = nullptr;
}

void DestroyBox() {
    SendMessageA(Box.editWindow, EDITMSG_DETACH, 0, 0);
    // The detach message has been handled by the time SendMessageA returns, so the fields are read
    // afresh. The window must go before the reset, which forgets its handle.
    if (Box.editWindow && Box.subclassProc)
        DestroyWindow(Box.editWindow);
    ResetBoxState();
}

// Has to run before ResetBoxState, which zeroes currentAnswer. The separate flag lets an answer of
// 0 still count as one to report.
void KeepAnswerOfLostBox() {
    Box.lostBox = 1;
    Box.lostBoxAnswer = Box.currentAnswer;
}

// Leaves passageText and parentWindow to ReleaseBoxText, and the lost box's flag and answer to the
// next EditboxErase.
void ResetBoxState() {
    Box.editWindow = nullptr;
    Box.subclassProc = nullptr;
    Box.baseEditProc = nullptr;
    Box.currentAnswer = 0;
    Box.replaceArmed = 0;
    Box.mode = PassageMode;
    Box.lineHeight = 0;
    Box.textCapacity = 0;
    Box.paintSuspended = 0;
    Box.holdsFocus = 0;
    Box.displayBits = 0;
    Box.essayColorsOn = 0;
    Box.colorsKnown = 0;
    Box.essayFrozen = 0;
    Box.typingRun = 0;
    Box.monitorEssayBox = 0;
    Box.typeSinceNext = 0;
    Box.dumbArrowHits = 0;
    Box.keyYellowBox = 0;
    Box.blueBoxLo = 0;
    Box.blueBoxHi = 0;
    Box.undoSelStart = 0;
    Box.undoSelEnd = 0;
    Box.spotClicksEnabled = 1;
    // The replace text goes too, so it cannot reach the next box.
    ReleaseBoxHandles(false);
    ReleaseScratch(&Box.mainClassName);
    ReleaseScratch(&Box.presentationClassName);
    ReleaseScratch(&Box.classNameScratch);
}

void ReleaseBoxText() {
    FreeBlock(&Box.passageText);
    Box.parentWindow = nullptr;
}
