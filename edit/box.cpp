// The life of the box: creation in its four modes, the host window lookup, the selection
// colours of essay and browse boxes, and the removal.
#include <initializer_list>

#include "edit/box_state.h"

#include "frame/host_access.h"
#include "frame/module.h"
#include "frame/scratch.h"

// Keeps one edit control on top of the host's window, with its state in the global Box. Either
// display call puts its text in a global memory block and passes it to CreateBox, which erases the
// earlier box, looks up the host, makes the control, fills it and places the focus. EditboxErase
// undoes this through DestroyBox, ResetBoxState and ReleaseBoxText. PrepareHostLookup has to run
// before a host search, because FindZIZWindow compares window classes with the names it loads.
EditBoxState Box = [] {
    EditBoxState state = {};
    // Holds until CreateBox reads the system's highlight colours. A COLORREF keeps blue in its
    // high byte, so 0x800000 is dark blue, not dark red.
    state.savedHighlightColor = 0x800000;
    state.savedHighlightTextColor = 0xFFFFFF;
    state.spotClicksEnabled = 1;
    return state;
}();

namespace {

enum : int {
    CLASS_NAME_BLOCK = 81,
    CLASS_NAME_LIMIT = 80,      // 79 characters and the NUL
    CLASS_SCRATCH_BLOCK = 256,
    STRING_MAIN_CLASS = 100,
    STRING_PRESENTATION_CLASS = 101,
};

// Clears the handle as well, so a second release of the same field does nothing; ResetBoxState and
// a later DropLeftovers go over the same fields.
void FreeHandle(HGLOBAL* handle) {
    if (*handle)
        GlobalFree(*handle);
    *handle = nullptr;
}

// A locked block kept for the life of the box; null when the heap refuses it.
char* TakeKeptBlock(HGLOBAL* handle, int size) {
    *handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    char* text = *handle ? static_cast<char*>(GlobalLock(*handle)) : nullptr;
    // A block that cannot be locked is given back, so handle and pointer are null together and
    // PrepareHostLookup tries again at the next creation.
    if (!text)
        FreeHandle(handle);
    return text;
}

// Nulls both handle and pointer: PrepareHostLookup takes a new block only where the pointer is
// null.
void ReleaseKeptBlock(HGLOBAL* handle, char** text) {
    if (*handle && *text)
        GlobalUnlock(*handle);
    FreeHandle(handle);
    *text = nullptr;
}

// Fills in the fallback when the module has no such string or an empty one. A null buffer, left by
// a refused block, is skipped, and SameName then matches nothing against it.
void LoadClassName(UINT id, char* buffer, const char* fallback) {
    if (!buffer)
        return;
    // LoadString cuts a longer resource to the buffer and always ends it with a NUL.
    if (LoadStringA(ModuleInstance, id, buffer, CLASS_NAME_LIMIT) <= 0)
        lstrcpynA(buffer, fallback, CLASS_NAME_LIMIT);
}

// Case counts here, and a wanted name that was never loaded matches no window.
bool SameName(const char* className, const char* wanted) {
    return wanted && lstrcmpA(className, wanted) == 0;
}

// What the box owns besides its scalars. The replace text is kept when asked, since one
// stored while no box is up belongs to the next creation.
void ReleaseBoxHandles(bool keepReplaceText) {
    FreeHandle(&Box.undoText);
    for (HGLOBAL* list : {&Box.answerSpots, &Box.insertBoxes, &Box.underlineSpots,
                          &Box.boldSpots, &Box.shadeSpots, &Box.arrowMarks})
        FreeHandle(list);
    FreeHandle(&Box.savedSpotText);
    if (!keepReplaceText)
        FreeHandle(&Box.replaceText);
    // A control does not own the font given to it by WM_SETFONT, so the box deletes it; DestroyBox
    // destroys the window before it gets here.
    if (Box.boxFont)
        DeleteObject(Box.boxFont);
    Box.boxFont = nullptr;
}

// A creation that made no window, or a box whose window went without an erase, leaves its
// font, text and lists behind; the next creation would otherwise overwrite them unreleased.
void DropLeftovers() {
    // The window is gone but its handle is still noted. Clearing subclassProc matters too, since
    // MakeBoxWindow makes nothing while it is set.
    if (Box.editWindow && !IsWindow(Box.editWindow)) {
        Box.editWindow = nullptr;
        Box.subclassProc = nullptr;
        Box.baseEditProc = nullptr;
    }
    // A window that is still alive goes on using its font and text, so nothing is released.
    if (Box.editWindow)
        return;
    Box.subclassProc = nullptr;
    ReleaseBoxHandles(true);
    ReleaseBoxText();
}

// The extra bytes include the NUL, so extra must be at least 1. "abc" with extra 3 gives a block
// of 6 bytes: 4 are copied and 2 stay spare. The block comes back unlocked and belongs to the
// caller; null means the heap refused it.
HGLOBAL CopyToNewBlock(const char* text, int extra) {
    const int length = lstrlenA(text);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + extra);
    char* copy = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!copy) {
        FreeHandle(&block);
        return nullptr;
    }
    CopyMemory(copy, text, length + 1);
    GlobalUnlock(block);
    return block;
}

// Passage text followed by the replace text: the control then holds both for a moment, so
// that the replace text's length is known to it before the passage alone is shown.
void SetPassageWithReplaceText(const char* passage) {
    const char* replace = Box.replaceText ? static_cast<const char*>(GlobalLock(Box.replaceText)) : nullptr;
    const int passageLength = lstrlenA(passage);
    const int replaceLength = replace ? lstrlenA(replace) : 0;
    HGLOBAL joined = GlobalAlloc(GMEM_MOVEABLE, passageLength + replaceLength + 1);
    char* text = joined ? static_cast<char*>(GlobalLock(joined)) : nullptr;
    if (text) {
        CopyMemory(text, passage, passageLength);
        // One byte more than the length, to bring the NUL along. For "abcd" and "xy" the block has
        // 7 bytes: 4 from the passage, then 3 here. Without a replace text only the NUL is copied.
        CopyMemory(text + passageLength, replace ? replace : "", replaceLength + 1);
        SetWindowTextA(Box.editWindow, text);
        GlobalUnlock(joined);
    } else {
        SetWindowTextA(Box.editWindow, passage);
    }
    FreeHandle(&joined);
    if (replace)
        GlobalUnlock(Box.replaceText);
    // Selects the replace text alone, to be deleted by the next message: with "abcd" and "xy" the
    // range is 4 to 6, and "abcd" remains.
    SelectRange(passageLength, passageLength + replaceLength);
    SendMessageA(Box.editWindow, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    SelectRange(1, 1);
}

// The undo copy overwrites Box.undoText without freeing it, which relies on CreateBox having
// released the earlier one through the erase or DropLeftovers.
void PutTextIntoControl(const char* text) {
    if (Box.mode == PassageMode && Box.replaceArmed) {
        SetPassageWithReplaceText(text);
    } else if (Box.mode == EssayMode || Box.mode == BrowseMode) {
        Box.monitorEssayBox = 0;
        // Without the copy the essay simply has no undo.
        Box.undoText = CopyToNewBlock(text, 1);
        SendMessageA(Box.editWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    } else {
        SetWindowTextA(Box.editWindow, text);
    }
}

}  // namespace

// Equal ends select nothing and only place the caret. EM_SETSEL does not scroll by itself, hence
// the second message.
void SelectRange(int from, int to) {
    SendMessageA(Box.editWindow, EM_SETSEL, from, to);
    SendMessageA(Box.editWindow, EM_SCROLLCARET, 0, 0);
}

// Takes over the text block: it is kept in Box.passageText until ReleaseBoxText frees it. A null
// block is allowed and shows an empty box. The result is 0 even when no window could be made.
LONG CreateBox(HGLOBAL text, int x, int y, int height, int width, const char* fontName,
               int fontHeight, int bold, int mode, int initialAnswer, const char* replace,
               int replaceFlag) {
    Box.blueBoxLo = 0;
    Box.blueBoxHi = 0;
    EditboxErase();
    DropLeftovers();
    // Read before MakeBoxWindow can turn the highlight black and white; read later, those would be
    // saved as the colours to restore.
    Box.savedHighlightTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    Box.savedHighlightColor = GetSysColor(COLOR_HIGHLIGHT);
    PrepareHostLookup();

    POINT origin = {x, y};
    // Turns presentation coordinates into the host's: 10,20 with a presentation origin of 300,200
    // becomes 310,220.
    AddPresentationOrigin(FindHostWindow(), &origin);
    Box.boxLeft = origin.x;
    Box.boxTop = origin.y;
    Box.boxHeight = height;
    Box.boxWidth = width;

    Box.passageText = text;
    const char* passage = text ? static_cast<const char*>(GlobalLock(text)) : nullptr;
    Box.textCapacity = passage ? lstrlenA(passage) : 0;
    if (passage)
        GlobalUnlock(text);
    // Set before the window is made and filled, as the style, the way the text goes in and the
    // focus all follow the mode.
    Box.mode = ChooseMode(mode);
    // Not yet: in a passage box ParsePassageMarkup() goes here, before the window is made;
    // until the spot lists exist a passage shows its text as given.
    if (replaceFlag)
        StoreReplaceText(replace);

    Box.parentWindow = FindHostWindow();
    MakeBoxWindow();

    Box.boxFont = CreateFontA(fontHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                              FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, fontName ? fontName : "");
    SendMessageA(Box.editWindow, WM_SETFONT, reinterpret_cast<WPARAM>(Box.boxFont), TRUE);

    // Held while the text and selection are set; the whole control is then invalidated once below.
    Box.paintSuspended = 1;
    if (Box.editWindow) {
        // Locked anew, since a movable block may have moved after the earlier unlock.
        const char* shown = Box.passageText ? static_cast<const char*>(GlobalLock(Box.passageText)) : nullptr;
        PutTextIntoControl(shown ? shown : "");
        if (shown)
            GlobalUnlock(Box.passageText);
        SelectRange(0, 0);
    }
    // Not yet: in a passage box SelectAnswer(initialAnswer) goes here, with the spot lists.
    (void)initialAnswer;
    Box.paintSuspended = 0;
    if (Box.editWindow)
        InvalidateRect(Box.editWindow, nullptr, TRUE);

    HWND focus = BoxKeepsFocus(static_cast<BoxMode>(Box.mode)) ? Box.editWindow : Box.parentWindow;
    // SetFocus(null) would take the keyboard away from the host.
    if (focus)
        SetFocus(focus);
    return 0;
}

// A set subclassProc marks a box as present, so a second call makes no second window. It must be
// cleared on failure, or no later call would get past this test.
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
    if (look.limitText)
        SendMessageA(Box.editWindow, EM_LIMITTEXT, ESSAY_TEXT_LIMIT, 0);
    // SetWindowLongPtrA returns the procedure it replaces, here the EDIT class's own, which is
    // kept in Box.
    if (look.attachProcedure)
        Box.baseEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            Box.editWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditDlg)));
}

// The detach message goes out while the window and its state still exist; the reset comes last
// because it deletes the font. The passage text stays, for ReleaseBoxText to free.
void DestroyBox() {
    SendMessageA(Box.editWindow, EDITMSG_DETACH, 0, 0);
    if (Box.editWindow && Box.subclassProc)
        DestroyWindow(Box.editWindow);
    ResetBoxState();
}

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
    // Here the replace text goes too: it belonged to the box being removed.
    ReleaseBoxHandles(false);
    ReleaseKeptBlock(&Box.mainClassBlock, &Box.mainClassName);
    ReleaseKeptBlock(&Box.presentationClassBlock, &Box.presentationClassName);
    ReleaseKeptBlock(&Box.classNameScratchBlock, &Box.classNameScratch);
}

void ReleaseBoxText() {
    FreeHandle(&Box.passageText);
    Box.parentWindow = nullptr;
}

void PrepareHostLookup() {
    if (!Box.mainClassName)
        Box.mainClassName = TakeKeptBlock(&Box.mainClassBlock, CLASS_NAME_BLOCK);
    if (!Box.presentationClassName)
        Box.presentationClassName = TakeKeptBlock(&Box.presentationClassBlock, CLASS_NAME_BLOCK);
    if (!Box.classNameScratch)
        Box.classNameScratch = TakeKeptBlock(&Box.classNameScratchBlock, CLASS_SCRATCH_BLOCK);
    // Forgets the host found for an earlier box, so that the next FindHostWindow searches afresh.
    Box.hostWindow = nullptr;
    Box.parentWindow = nullptr;
    LoadClassName(STRING_MAIN_CLASS, Box.mainClassName, HOST_MAIN_CLASS);
    LoadClassName(STRING_PRESENTATION_CLASS, Box.presentationClassName, HOST_PRESENTATION_CLASS);
}

// Returns the presentation window if there is one, else a main window, else null. The remembered
// handle is used again only if its class still fits, since Windows can give an old handle value to
// a new window. If the scratch block is refused, the class counts as unfit and the search runs
// again.
HWND FindHostWindow() {
    if (Box.hostWindow && IsWindow(Box.hostWindow)) {
        ScratchBlock className;
        bool stillHost = false;
        if (TakeScratch(&className, CLASS_NAME_LIMIT)) {
            GetClassNameA(Box.hostWindow, className.text, className.size);
            stillHost = SameName(className.text, Box.mainClassName) ||
                        SameName(className.text, Box.presentationClassName);
            ReleaseScratch(&className);
        }
        if (stillHost)
            return Box.hostWindow;
    }
    Box.hostWindow = nullptr;
    EnumWindows(FindZIZWindow, reinterpret_cast<LPARAM>(&Box.hostWindow));
    // The second pass looks inside the window just found. A presentation among its descendants
    // replaces it in Box.hostWindow; if none is there, the main window stands.
    if (Box.hostWindow)
        EnumChildWindows(Box.hostWindow, FindZIZWindow, reinterpret_cast<LPARAM>(&Box.hostWindow));
    return Box.hostWindow;
}

// Serves both enumerations. A presentation window ends the search, while a main window is noted
// and the search goes on, so of several main windows the last one met stays.
extern "C" BOOL WINAPI FindZIZWindow(HWND window, LPARAM result) {
    if (!Box.classNameScratch || !result)
        return FALSE;
    HWND* found = reinterpret_cast<HWND*>(result);
    // Emptied first, so that a failed read cannot leave the previous window's class to be matched
    // again.
    Box.classNameScratch[0] = '\0';
    GetClassNameA(window, Box.classNameScratch, CLASS_SCRATCH_BLOCK);
    if (SameName(Box.classNameScratch, Box.presentationClassName)) {
        *found = window;
        return FALSE;
    }
    if (SameName(Box.classNameScratch, Box.mainClassName))
        *found = window;
    return TRUE;
}

// SetSysColors changes the colours for the whole desktop, not just this box, so each call with 1
// needs a later call with 0.
void SetEssayHighlightColors(int on) {
    const int elements[2] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF colors[2] = {on ? RGB(0, 0, 0) : Box.savedHighlightColor,
                                on ? RGB(255, 255, 255) : Box.savedHighlightTextColor};
    SetSysColors(2, elements, colors);
}

// Only asks whether the DLL is already in this process; it neither loads it nor adds a reference.
int LogbookLoaded() {
    return GetModuleHandleA("LOGBOOK.DLL") ? 1 : 0;
}

void DrawBoxEdgeLine() {
    if (!Box.editWindow)
        return;
    HDC dc = GetWindowDC(Box.editWindow);
    if (!dc)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ previous = SelectObject(dc, pen);
    // The window DC counts from the window's outer corner, so a box 200 wide gets its line in
    // column 199. LineTo leaves out its end point, so the last pixel is in row boxHeight - 1.
    MoveToEx(dc, Box.boxWidth - 1, 0, nullptr);
    LineTo(dc, Box.boxWidth - 1, Box.boxHeight);
    // The old pen goes back first, because a pen still selected into a DC must not be deleted.
    SelectObject(dc, previous);
    ReleaseDC(Box.editWindow, dc);
    DeleteObject(pen);
}

extern "C" LONG WINAPI EditboxDisplayfromVar(const char* text, LONG x, LONG y, LONG height,
                                             LONG width, const char* fontName, LONG fontHeight,
                                             LONG bold, LONG mode, LONG answer,
                                             const char* replace, LONG replaceFlag) {
    // Room for the markup pass, which may end the text two characters later.
    HGLOBAL block = CopyToNewBlock(text ? text : "", 3);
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

extern "C" LONG WINAPI EditboxErase() {
    // Read before DestroyBox, whose reset sets the answer to 0. It is returned even when there is
    // no box to erase.
    const LONG answer = Box.currentAnswer;
    if (Box.editWindow && EditBoxExists() == 1) {
        DestroyBox();
        ReleaseBoxText();
    }
    return answer;
}

// Checks the class and not just the handle, which may be dead or belong to another window by now.
// The comparison ignores case, as the system's name for the class is "Edit". A refused scratch
// block also gives 0, and EditboxErase then leaves the box as it is.
extern "C" LONG WINAPI EditBoxExists() {
    if (!Box.editWindow)
        return 0;
    ScratchBlock className;
    if (!TakeScratch(&className, 256))
        return 0;
    const bool isEdit = GetClassNameA(Box.editWindow, className.text, 254) > 0 &&
                        lstrcmpiA(className.text, "edit") == 0;
    ReleaseScratch(&className);
    return isEdit ? 1 : 0;
}

extern "C" LONG WINAPI EditBoxSetFocus() {
    if (Box.editWindow)
        SetFocus(Box.editWindow);
    return 1;
}
