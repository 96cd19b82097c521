// The editing commands and the undo of an essay box.
#include "edit/editing.h"

#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/essay_rules.h"
#include "edit/painting.h"
#include "frame/movable.h"

namespace {

// The characters start..end - 1 of the control's text in a new unlocked block, for the
// runtime to take over; null when either block is refused (the caller then changes nothing).
HGLOBAL CopySelectedText(Selection selection) {
    HGLOBAL whole = GetControlText();
    const char* text = LockBlock(whole);
    if (!text) {
        FreeBlock(&whole);
        return nullptr;
    }
    const int length = lstrlenA(text);
    const int start = selection.start < 0 ? 0 : (selection.start > length ? length : selection.start);
    const int end = selection.end < start ? start : (selection.end > length ? length : selection.end);
    HGLOBAL piece = NewBlock(end - start + 1);
    char* out = LockBlock(piece);
    if (out) {
        CopyMemory(out, text + start, end - start);
        out[end - start] = '\0';
        UnlockBlock(piece);
    } else {
        FreeBlock(&piece);
    }
    UnlockBlock(whole);
    FreeBlock(&whole);
    return piece;
}

// Cut and copy share all but the removal.
HGLOBAL SelectedTextOrNull(Selection* selection) {
    if (!Box.editWindow)
        return nullptr;
    *selection = ReadSelection(Box.editWindow);
    if (selection->start == selection->end)
        return nullptr;
    return CopySelectedText(*selection);
}

// A passage's text is the passage's: the spot lists stand on its characters, and a piece cut
// out or pasted in would move the words under them, so that later clicks chose other words.
// Cut and paste still answer the course as in the other boxes.
bool TextIsFixed() {
    return Box.mode == PassageMode;
}

bool UndoAvailable() {
    return Box.mode == EssayMode && Box.undoText && Box.editWindow;
}

}  // namespace

void TakeUndoSnapshot() {
    if (!UndoAvailable())
        return;
    const Selection selection = ReadSelection(Box.editWindow);
    Box.undoSelStart = selection.start;
    Box.undoSelEnd = selection.end;
    FreeBlock(&Box.undoText);
    Box.undoText = GetControlText();
    // A refused copy leaves the box without undo from here on.
    if (!Box.undoText) {
        Box.undoSelStart = 0;
        Box.undoSelEnd = 0;
    }
    Box.typingRun = 0;
}

extern "C" HGLOBAL WINAPI EditboxCut() {
    Selection selection;
    HGLOBAL piece = SelectedTextOrNull(&selection);
    if (!piece)
        return nullptr;
    if (TextIsFixed())
        return piece;
    // Only once the text is safe in its block does anything change.
    TakeUndoSnapshot();
    EditControl(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    return piece;
}

extern "C" HGLOBAL WINAPI EditboxCopy() {
    Selection selection;
    HGLOBAL piece = SelectedTextOrNull(&selection);
    if (piece)
        SetFocus(Box.editWindow);
    return piece;
}

extern "C" LONG WINAPI EditboxPaste(const char* text) {
    if (!Box.editWindow || !text || !*text)
        return 1;
    const Selection selection = ReadSelection(Box.editWindow);
    const int length = static_cast<int>(SendMessageA(Box.editWindow, WM_GETTEXTLENGTH, 0, 0));
    if (!PasteFits(length, selection.start, selection.end, lstrlenA(text)))
        return length;
    if (!TextIsFixed()) {
        TakeUndoSnapshot();
        // The control's own limit (3000 characters in essay and browse boxes) still cuts it.
        EditControl(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    }
    SetFocus(Box.editWindow);
    return 1;
}

extern "C" LONG WINAPI EditboxClear() {
    if (!Box.editWindow)
        return 1;
    SetFocus(Box.editWindow);
    const Selection selection = ReadSelection(Box.editWindow);
    if (selection.start == selection.end)
        return 1;
    HDC dc = GetWindowDC(Box.editWindow);
    if (!dc)
        return 1;
    // Only a passage shows its passageText; the other boxes' text is what the control holds.
    const TextSource source = Box.mode == PassageMode ? FromPassage : FromControl;
    DrawRange(dc, selection.start, selection.end - 1, StyleInsertBox, source);
    ReleaseDC(Box.editWindow, dc);
    return 1;
}

extern "C" LONG WINAPI EditboxUndo() {
    if (!UndoAvailable())
        return 1;
    // The copy of the current text becomes the next snapshot.
    HGLOBAL next = CopyControlText(2, true);
    const char* now = LockBlock(next);
    const char* before = LockBlock(Box.undoText);
    const bool changed = now && before && !SameText(now, before);
    UnlockBlock(next);
    // Unchanged, or no room for the text it would replace: nothing to swap.
    if (!changed) {
        FreeBlock(&next);
        UnlockBlock(Box.undoText);
        return 1;
    }
    const Selection selection = ReadSelection(Box.editWindow);
    EditControl(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(before));
    UnlockBlock(Box.undoText);
    SelectRange(Box.undoSelStart, Box.undoSelEnd);
    Box.undoSelStart = selection.start;
    Box.undoSelEnd = selection.end;
    FreeBlock(&Box.undoText);
    Box.undoText = next;
    Box.typingRun = 0;
    SetFocus(Box.editWindow);
    return 1;
}

extern "C" HGLOBAL WINAPI EditboxGetText(const char*) {
    if (!Box.editWindow || !IsWindow(Box.editWindow))
        return nullptr;
    // Whatever the control gave is the result, even when it gave less than it announced.
    return CopyControlText(2, false);
}

extern "C" void WINAPI FreezeEssayBox(LONG freeze) {
    // Stored also while no box is up: like the scroll freeze and the key, it then holds for
    // the next box (an erase resets it).
    Box.essayFrozen = freeze;
}

extern "C" void WINAPI EssayBoxSetSel(LONG low, LONG high) {
    if (Box.editWindow)
        SelectRange(low, high);
}

extern "C" LONG WINAPI EssayBoxGetSelLow() {
    return Box.editWindow ? ReadSelection(Box.editWindow).start : 0;
}

extern "C" LONG WINAPI EssayBoxGetSelHi() {
    return Box.editWindow ? ReadSelection(Box.editWindow).end : 0;
}
