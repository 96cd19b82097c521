// The life of the box: creation in its four modes, the removal, and the exports that ask
// after it.
#include "edit/box_life.h"

#include "edit/box_colours.h"
#include "edit/box_state.h"
#include "edit/box_teardown.h"
#include "edit/control.h"
#include "edit/host_lookup.h"
#include "edit/selection_colors.h"
#include "edit/spots.h"
#include "edit/text_source.h"
#include "edit/window_proc.h"
#include "frame/host_access.h"
#include "frame/module.h"
#include "frame/movable.h"

namespace {

// A creation that made no window, or a box whose window went without an erase, leaves its
// font, text and lists behind; the next creation would otherwise overwrite them unreleased.
void DropLeftovers() {
    if (Box.editWindow && !IsWindow(Box.editWindow)) {
        Box.editWindow = nullptr;
        Box.subclassProc = nullptr;
        Box.baseEditProc = nullptr;
    }
    if (Box.editWindow)
        return;
    Box.subclassProc = nullptr;
    ReleaseBoxHandles(true);
    ReleaseBoxText();
}

// Passage text followed by the replace text: the control then holds both for a moment, so
// that the replace text's length is known to it before the passage alone is shown.
void SetPassageWithReplaceText(const char* passage) {
    const char* replace = LockBlock(Box.replaceText);
    const int passageLength = lstrlenA(passage);
    const int replaceLength = replace ? lstrlenA(replace) : 0;
    HGLOBAL joined = NewBlock(passageLength + replaceLength + 1);
    char* text = LockBlock(joined);
    if (text) {
        CopyMemory(text, passage, passageLength);
        CopyMemory(text + passageLength, replace ? replace : "", replaceLength + 1);
        EditControl(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        UnlockBlock(joined);
    } else {
        EditControl(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(passage));
    }
    FreeBlock(&joined);
    UnlockBlock(Box.replaceText);
    SelectRange(passageLength, passageLength + replaceLength);
    EditControl(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    SelectRange(1, 1);
}

void PutTextIntoControl(const char* text) {
    if (Box.mode == PassageMode && Box.replaceArmed) {
        SetPassageWithReplaceText(text);
    } else if (Box.mode == EssayMode || Box.mode == BrowseMode) {
        Box.monitorEssayBox = 0;
        // Without the copy the essay simply has no undo.
        Box.undoText = NewTextBlock(text, 1);
        EditControl(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    } else {
        EditControl(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
}

}  // namespace

LONG CreateBox(HGLOBAL text, int x, int y, int height, int width, const char* fontName,
               int fontHeight, int bold, int mode, int initialAnswer, const char* replace,
               int replaceFlag) {
    Box.blueBoxLo = 0;
    Box.blueBoxHi = 0;
    EditboxErase();
    DropLeftovers();
    Box.savedHighlightTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    Box.savedHighlightColor = GetSysColor(COLOR_HIGHLIGHT);
    PrepareHostLookup();

    POINT origin = {x, y};
    AddPresentationOrigin(FindHostWindow(), &origin);
    Box.boxLeft = origin.x;
    Box.boxTop = origin.y;
    Box.boxHeight = height;
    Box.boxWidth = width;

    Box.passageText = text;
    Box.textCapacity = BlockTextLength(text);
    Box.mode = ChooseMode(mode);
    if (Box.mode == PassageMode)
        ParsePassageMarkup();
    if (replaceFlag)
        StoreReplaceText(replace);

    Box.parentWindow = FindHostWindow();
    MakeBoxWindow();

    Box.boxFont = CreateFontA(fontHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                              FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, fontName ? fontName : "");
    SendMessageA(Box.editWindow, WM_SETFONT, reinterpret_cast<WPARAM>(Box.boxFont), TRUE);

    Box.paintSuspended = 1;
    if (Box.editWindow) {
        const char* shown = LockBlock(Box.passageText);
        PutTextIntoControl(shown ? shown : "");
        UnlockBlock(Box.passageText);
        SelectRange(0, 0);
    }
    if (Box.mode == PassageMode)
        SelectAnswer(initialAnswer);
    Box.paintSuspended = 0;
    if (Box.editWindow)
        InvalidateRect(Box.editWindow, nullptr, TRUE);

    HWND focus = BoxKeepsFocus(static_cast<BoxMode>(Box.mode)) ? Box.editWindow : Box.parentWindow;
    // SetFocus(null) would take the keyboard away from the host.
    if (focus)
        SetFocus(focus);
    return 0;
}

void MakeBoxWindow() {
    if (!Box.parentWindow || !IsWindow(Box.parentWindow) || Box.subclassProc)
        return;
    Box.subclassProc = EditDlg;
    const BoxWindowStyle look = StyleForMode(static_cast<BoxMode>(Box.mode));
    const bool colors = look.essayColors && !LogbookLoaded();
    if (colors)
        SetEssayHighlightColors(1);
    Box.editWindow = CreateWindowExA(0, "EDIT", look.name, look.style, Box.boxLeft, Box.boxTop,
                                     Box.boxWidth, Box.boxHeight, Box.parentWindow, nullptr,
                                     ModuleInstance, nullptr);
    if (!Box.editWindow) {
        // No window will ever detach: give the desktop its colours back, and let the next
        // creation try again.
        if (colors)
            SetEssayHighlightColors(0);
        Box.subclassProc = nullptr;
        return;
    }
    // The selection colours set before the window was there are the system's window colours
    // swapped: a runtime that colours the box has them follow its colours.
    if (colors)
        FollowBoxColours(CurrentBoxColours());
    if (look.limitText)
        SendMessageA(Box.editWindow, EM_LIMITTEXT, ESSAY_TEXT_LIMIT, 0);
    if (look.attachProcedure)
        Box.baseEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            Box.editWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditDlg)));
}

extern "C" LONG WINAPI EditboxDisplayfromVar(const char* text, LONG x, LONG y, LONG height,
                                             LONG width, const char* fontName, LONG fontHeight,
                                             LONG bold, LONG mode, LONG answer,
                                             const char* replace, LONG replaceFlag) {
    // Room for the markup pass, which may end the text two characters later.
    HGLOBAL block = NewTextBlock(text, 3);
    return CreateBox(block, x, y, height, width, fontName, fontHeight, bold, mode, answer,
                     replace, replaceFlag);
}

extern "C" LONG WINAPI EditboxDisplay(const char* fileName, LONG x, LONG y, LONG height,
                                      LONG width, const char* fontName, LONG fontHeight,
                                      LONG bold, LONG mode, LONG answer, const char* replace,
                                      LONG replaceFlag) {
    return CreateBox(ReadTextFile(fileName), x, y, height, width, fontName, fontHeight, bold,
                     mode, answer, replace, replaceFlag);
}

namespace {

// 1 when the box's window is still an EDIT control, 0 when it is not; `unreadable` when its
// class cannot be read for want of a block.
LONG BoxWindowIsEdit(LONG unreadable) {
    if (!Box.editWindow)
        return 0;
    ScratchBlock className;
    if (!TakeScratch(&className, 256))
        return unreadable;
    const bool isEdit = GetClassNameA(Box.editWindow, className.text, 254) > 0 &&
                        lstrcmpiA(className.text, "edit") == 0;
    ReleaseScratch(&className);
    return isEdit ? 1 : 0;
}

}  // namespace

extern "C" LONG WINAPI EditboxErase() {
    // A box whose window went with no procedure of ours to see it (a plain box, which the
    // runtime's window took along) is lost as an attached box is when EditDlg sees it go, so
    // that nothing of it (a replace text it stored, say) reaches the next box.
    if (Box.editWindow && !IsWindow(Box.editWindow)) {
        KeepAnswerOfLostBox();
        ResetBoxState();
    }
    // A box the runtime's window took along: the examinee's answer all the same, once, and
    // the text it left goes as an erased box's does.
    if (Box.lostBox && !Box.editWindow) {
        const LONG lost = Box.lostBoxAnswer;
        Box.lostBox = 0;
        Box.lostBoxAnswer = 0;
        ReleaseBoxText();
        return lost;
    }
    const LONG answer = Box.currentAnswer;
    // A full heap must not keep a box up: a window that cannot be checked is taken down
    // while it still exists (else the next creation would take over its text unreleased).
    if (Box.editWindow && BoxWindowIsEdit(IsWindow(Box.editWindow) ? 1 : 0) == 1) {
        DestroyBox();
        ReleaseBoxText();
    }
    return answer;
}

extern "C" LONG WINAPI EditBoxExists() {
    return BoxWindowIsEdit(0);
}
