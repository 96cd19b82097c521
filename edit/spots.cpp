// Passage spots and answers: the markup stripped into the six lists, answers chosen by click
// or by number, the replace text swapped into the chosen spot, and the exports that steer a
// passage from the course. The decisions live in markup.cpp and spot_math.cpp; this is the
// layer over the box's blocks and its control.
#include "edit/spots.h"

#include <initializer_list>

#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/markup.h"
#include "edit/monitor.h"
#include "edit/spot_list.h"
#include "edit/spot_math.h"
#include "frame/movable.h"

namespace {

HGLOBAL* ListOf(SpotKind kind) {
    switch (kind) {
    case AnswerKind: return &Box.answerSpots;
    case InsertBoxKind: return &Box.insertBoxes;
    case UnderlineKind: return &Box.underlineSpots;
    case BoldKind: return &Box.boldSpots;
    case ShadeKind: return &Box.shadeSpots;
    default: return &Box.arrowMarks;
    }
}

void RecordSpot(void*, SpotKind kind, int number, Spot spot) {
    SetSpot(*ListOf(kind), number, spot);
}

Spot AnswerSpot(int i) {
    return GetSpot(Box.answerSpots, i);
}

// A number the course may choose: one of the recorded answer spots.
bool IsChoosable(int n) {
    return n >= 1 && n <= SpotCount(Box.answerSpots) && IsRecorded(AnswerSpot(n));
}

// Only the window procedure's click rules come here, after the click passed EditDlg's checks:
// the selection is asked of the control's own procedure.
void SelectUnlessSelected(int from, int to) {
    const Selection now = AskSelection();
    if (now.start != from || now.end != to)
        SelectRange(from, to);
}

// Puts the replace text into spot n, keeping the spot's own text to give back later. When
// the own text cannot be kept, or the passage cannot take the longer text, the spot keeps
// its own text: nothing of the passage may be lost.
void ReplaceWithReplaceText(int n) {
    Box.savedSpotText = CopySpotText(n);
    if (!Box.savedSpotText)
        return;
    const Spot spot = AnswerSpot(n);
    ReplaceSpotInControl(n, Box.replaceText, spot.lo, spot.hi);
    if (ReplaceSpotInPassage(n, Box.replaceText, IntoReplaceText) < 0) {
        ReplaceSpotInControl(n, Box.savedSpotText, spot.lo,
                             spot.lo + BlockTextLength(Box.replaceText));
        FreeBlock(&Box.savedSpotText);
    }
}

}  // namespace

void ParsePassageMarkup() {
    char* text = LockBlock(Box.passageText);
    if (!text)
        return;
    const SpotCounts counts = CountMarkup(text);
    for (int kind = 0; kind < kSpotKinds; ++kind)
        *ListOf(static_cast<SpotKind>(kind)) = NewSpotList(counts.of[kind]);
    StripMarkup(text, counts, RecordSpot, nullptr);
    UnlockBlock(Box.passageText);
}

void SelectAnswerAtCaret() {
    if (!Box.answerSpots)
        return;
    const int s = AskSelection().start;
    int count = 0;
    const Spot* answers = LockSpots(Box.answerSpots, &count);
    const int k = answers ? AnswerAtPosition(answers, count, s) : 0;
    UnlockSpots(Box.answerSpots);

    if (!k) {
        if (Box.currentAnswer) {
            const Spot chosen = AnswerSpot(Box.currentAnswer);
            SelectUnlessSelected(chosen.lo, chosen.hi);
        }
        return;
    }
    const Spot hit = AnswerSpot(k);
    SelectUnlessSelected(hit.lo, hit.hi);
    if (Box.replaceArmed)
        SwapAnswerText(Box.currentAnswer, k == Box.currentAnswer ? 0 : k);
    if (k == Box.currentAnswer) {
        // A second click on the chosen answer takes it back.
        SelectRange(hit.lo, hit.lo);
        Box.currentAnswer = 0;
    } else {
        const Spot chosen = AnswerSpot(k);  // moved by the replacement
        SelectRange(chosen.lo, chosen.hi);
        Box.currentAnswer = k;
    }
    PublishCurrentAnswer(Box.currentAnswer);
}

void SelectAnswer(int n) {
    if (!IsChoosable(n))
        n = 0;
    if (Box.replaceArmed) {
        SwapAnswerText(Box.currentAnswer, n);
    } else {
        const Spot spot = n ? AnswerSpot(n) : Spot{0, 0};
        SelectRange(spot.lo, spot.hi);
    }
    Box.currentAnswer = n;
    PublishCurrentAnswer(n);
}

int SwapAnswerText(int oldAnswer, int newAnswer) {
    if (oldAnswer == newAnswer)
        return 0;
    if (oldAnswer && Box.savedSpotText) {
        const Spot old = AnswerSpot(oldAnswer);
        ReplaceSpotInControl(oldAnswer, Box.savedSpotText, old.lo, old.hi);
        ReplaceSpotInPassage(oldAnswer, Box.savedSpotText, BackToOwnWords);
        FreeBlock(&Box.savedSpotText);
    }
    if (newAnswer)
        ReplaceWithReplaceText(newAnswer);
    return 1;
}

HGLOBAL CopySpotText(int i) {
    if (!IsChoosable(i))
        return nullptr;
    const Spot spot = AnswerSpot(i);
    const char* passage = LockBlock(Box.passageText);
    if (!passage)
        return nullptr;
    const int length = spot.hi - spot.lo;
    HGLOBAL copy = NewBlock(length + 1);
    char* to = LockBlock(copy);
    if (to) {
        CopyMemory(to, passage + spot.lo, length);
        to[length] = '\0';
        UnlockBlock(copy);
    } else {
        FreeBlock(&copy);
    }
    UnlockBlock(Box.passageText);
    return copy;
}

int ReplaceSpotInControl(int, HGLOBAL text, int lo, int hi) {
    SendMessageA(Box.editWindow, EM_SETREADONLY, FALSE, 0);
    SelectRange(lo, hi);
    const char* with = LockBlock(text);
    const int length = with ? lstrlenA(with) : 0;
    // The lengths and the limit are questions, put to the control's own procedure.
    const LRESULT before = AskControl(WM_GETTEXTLENGTH, 0, 0);
    // A passage may hold more than the control's limit lets it take by replacing (30000
    // characters unless set): the replacement would be cut off, the control and the passage
    // would differ and each swap would lose characters.
    const LRESULT needed = before + length - (hi - lo);
    if (AskControl(EM_GETLIMITTEXT, 0, 0) < needed)
        SendMessageA(Box.editWindow, EM_LIMITTEXT, needed, 0);
    EditControl(EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(with ? with : ""));
    UnlockBlock(text);
    const LRESULT after = AskControl(WM_GETTEXTLENGTH, 0, 0);
    if (after != needed)
        MessageBeep(MB_ICONEXCLAMATION);
    return 1;
}

int ReplaceSpotInPassage(int i, HGLOBAL text, SwapStep step) {
    if (!IsChoosable(i))
        return 0;
    const Spot spot = AnswerSpot(i);
    const int withLength = BlockTextLength(text);
    const int length = BlockTextLength(Box.passageText);
    const int delta = withLength - (spot.hi - spot.lo);
    const int newLength = length + delta;
    if (newLength > Box.textCapacity) {
        HGLOBAL grown = CopyTextBlock(Box.passageText, newLength - length + 2);
        if (!grown)
            return -1;
        FreeBlock(&Box.passageText);
        Box.passageText = grown;
        Box.textCapacity = newLength;
    }
    char* passage = LockBlock(Box.passageText);
    const char* with = LockBlock(text);
    SpliceText(passage, length, spot.lo, spot.hi, with ? with : "", withLength);
    UnlockBlock(text);
    UnlockBlock(Box.passageText);
    ShiftSpotsAfter(i, delta, step);
    return 1;
}

void ShiftSpotsAfter(int i, int delta, SwapStep step) {
    if (!IsChoosable(i))
        return;
    const Spot before = AnswerSpot(i);  // the words it shows until now
    int count = 0;
    Spot* answers = LockSpots(Box.answerSpots, &count);
    ShiftAnswerSpots(answers, count, i, delta);
    UnlockSpots(Box.answerSpots);
    for (SpotKind kind : {InsertBoxKind, UnderlineKind, BoldKind, ShadeKind, ArrowKind}) {
        HGLOBAL list = *ListOf(kind);
        Spot* marks = LockSpots(list, &count);
        if (marks && step == IntoReplaceText)
            SetMarksAside(marks, count, before, delta, kind == ArrowKind);
        else if (marks)
            BringMarksBack(marks, count, before.lo, delta, kind == ArrowKind);
        UnlockSpots(list);
    }
}

void ScrollLineIntoView(int line, int force) {
    if (!Box.editWindow)
        return;
    const int length = BlockTextLength(Box.passageText);
    const int lineIndex =
        line > 0 ? static_cast<int>(SendMessageA(Box.editWindow, EM_LINEINDEX, line - 1, 0)) : 0;
    const int start = LineScrollStart(line, lineIndex, length);
    Box.paintSuspended = 1;
    if (Box.currentAnswer == 0 || force == 1) {
        // The end first, then the line: it comes to the top whenever enough text follows.
        SelectRange(start, length - 1);
        SelectRange(start, start);
    } else {
        SelectAnswer(Box.currentAnswer);
    }
    Box.paintSuspended = 0;
    // A course handler of "currentAnswer" may have erased the box: no window, nothing to
    // invalidate (a null window would repaint the whole screen).
    if (Box.editWindow)
        InvalidateRect(Box.editWindow, nullptr, TRUE);
}

extern "C" void WINAPI MakeLineVisible(LONG line) {
    ScrollLineIntoView(line, 0);
}

extern "C" void WINAPI MakeLineVisibleForceIt(LONG line) {
    ScrollLineIntoView(line, 1);
}

extern "C" LONG WINAPI FreezeScroll() {
    Box.spotClicksEnabled = 0;
    return 0;
}

extern "C" void WINAPI SetKeyYellowBox(LONG n) {
    Box.keyYellowBox = n;
    // At once, not at the next repaint: the key shows as soon as the course sets it.
    if (Box.editWindow)
        SendMessageA(Box.editWindow, WM_PAINT, 0, 0);
}

extern "C" void WINAPI SetBlueBox(LONG lo, LONG hi) {
    if (!Box.editWindow)
        return;
    Box.blueBoxLo = lo;
    Box.blueBoxHi = hi;
    InvalidateRect(Box.editWindow, nullptr, TRUE);
}
