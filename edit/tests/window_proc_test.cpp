// EditDlg message by message: what reaches the EDIT class procedure, the result, and what the
// course is told, in each attached mode. One table, one loop; each row on a new box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edit/box_life.h"
#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/editing.h"
#include "edit/spots.h"
#include "edit/tests/box_fixture.h"
#include "edit/tests/host_windows.h"

namespace {

// The messages the EDIT class procedure was given, in order.
std::vector<UINT> passedOn;
WNDPROC realEditProc;

LRESULT CALLBACK RecordAndPassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    passedOn.push_back(message);
    return CallWindowProcA(realEditProc, window, message, wParam, lParam);
}

constexpr LRESULT kAnyResult = -12345;
constexpr int kAnyAnswer = -1;
enum Focus { AnyFocus, HostFocus, BoxFocus };
// A number whose value the row does not fix (the scroll lines depend on the font).
HostRecord AnyNumber(const char* name) {
    HostRecord record = Number(name, 0);
    record.value = "*";
    return record;
}
bool Matches(const std::vector<HostRecord>& expected, const std::vector<HostRecord>& actual) {
    if (expected.size() != actual.size())
        return false;
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].name != actual[i].name || expected[i].kind != actual[i].kind ||
            (expected[i].value != "*" && expected[i].value != actual[i].value))
            return false;
    return true;
}

// Shows "We saw the birds fly.": answer 1 is "saw" (3..6), answer 2 "birds" (11..16).
const char* const kPassage = "We |saw| the |birds| fly.";
constexpr int kAtPlainText = 0, kAtAnswer1 = 4, kBehindAnswer1 = 6, kAtAnswer2 = 12;

struct Row {
    int mode;
    const char* what;
    void (*setup)();           // on the new box, before the message; may be null
    UINT message;
    WPARAM wParam;
    int at;                    // a character to click on (lParam its position), or -1: lParam
    LPARAM lParam;
    bool reachesControl;
    LRESULT result;            // or kAnyResult: the control's own
    std::vector<HostRecord> told;
    int answerAfter;           // or kAnyAnswer
    Focus focusAfter;
};

void Choose1() { SelectAnswer(1); }
void Choose2() { SelectAnswer(2); }
void Freeze() { FreezeScroll(); }
void SuspendPaint() { Box.paintSuspended = 1; }
void ClipboardHoldsText() {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    lstrcpyA(static_cast<char*>(GlobalLock(block)), "ZQ");
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}
// Essay and browse rows: the first key's activity, and the lParam of keys.
const std::vector<HostRecord> kActivity = {Number("MonitorEssayBox", 1),
                                           Number("EssayBoxTypeSinceNext", 1)};
constexpr LPARAM kExtendedKey = 1 | (1 << 24);
constexpr LPARAM kKeyRelease = static_cast<LPARAM>(0xC0000001);
void FreezeEssay() { FreezeEssayBox(1); }
void BlueBox() {
    Box.blueBoxLo = 1;
    Box.blueBoxHi = 3;
}

const Row kRows[] = {
    // ---- Mode 0, the passage box: the summary table's column, in its order.
    {PassageMode, "pointer", nullptr, WM_SETCURSOR, 0, -1, 0, false, 1, {}, 0, AnyFocus},
    {PassageMode, "right button", nullptr, WM_RBUTTONDOWN, MK_RBUTTON, kAtAnswer1, 0, false, 1,
     {}, 0, AnyFocus},
    {PassageMode, "context menu", nullptr, WM_CONTEXTMENU, 0, kAtAnswer1, 0, false, 1, {}, 0,
     AnyFocus},
    {PassageMode, "key down", nullptr, WM_KEYDOWN, VK_RIGHT, -1, 1, false, 1, {}, 0, AnyFocus},
    {PassageMode, "key down with an answer", Choose1, WM_KEYDOWN, VK_END, -1, 1, false, 1, {},
     1, AnyFocus},
    {PassageMode, "key up", nullptr, WM_KEYUP, VK_RIGHT, -1, 1, true, kAnyResult, {}, 0,
     AnyFocus},
    // Nothing but the box's own code changes a passage's text (the spots say where its words
    // are), whatever has the keyboard or sends it editing messages.
    {PassageMode, "character", nullptr, WM_CHAR, 'x', -1, 1, false, 0, {}, 0, AnyFocus},
    {PassageMode, "character over the chosen answer", Choose2, WM_CHAR, 'Z', -1, 1, false, 0, {},
     2, AnyFocus},
    {PassageMode, "Backspace's character", Choose2, WM_CHAR, '\b', -1, 1, false, 0, {}, 2,
     AnyFocus},
    {PassageMode, "character of an input method", Choose2, WM_IME_CHAR, 'Z', -1, 1, false, 0, {},
     2, AnyFocus},
    {PassageMode, "character as a code point", Choose2, WM_UNICHAR, 'Z', -1, 0, false, 0, {}, 2,
     AnyFocus},
    {PassageMode, "paste", ClipboardHoldsText, WM_PASTE, 0, -1, 0, false, 0, {}, 0, AnyFocus},
    {PassageMode, "paste over the chosen answer", [] { ClipboardHoldsText(); Choose2(); },
     WM_PASTE, 0, -1, 0, false, 0, {}, 2, AnyFocus},
    {PassageMode, "cut", Choose2, WM_CUT, 0, -1, 0, false, 0, {}, 2, AnyFocus},
    {PassageMode, "clear", Choose2, WM_CLEAR, 0, -1, 0, false, 0, {}, 2, AnyFocus},
    {PassageMode, "undo", nullptr, WM_UNDO, 0, -1, 0, false, 0, {}, 0, AnyFocus},
    {PassageMode, "control's undo", nullptr, EM_UNDO, 0, -1, 0, false, 0, {}, 0, AnyFocus},
    {PassageMode, "replacement from outside", Choose2, EM_REPLACESEL, TRUE, -1,
     reinterpret_cast<LPARAM>("ZQ"), false, 0, {}, 2, AnyFocus},
    {PassageMode, "text from outside", nullptr, WM_SETTEXT, 0, -1,
     reinterpret_cast<LPARAM>("Other words."), false, 0, {}, 0, AnyFocus},
    {PassageMode, "click on an answer", nullptr, WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2, 0, true,
     0, {Number("currentAnswer", 2)}, 2, HostFocus},
    {PassageMode, "click just behind an answer", nullptr, WM_LBUTTONDOWN, MK_LBUTTON,
     kBehindAnswer1, 0, true, 0, {Number("currentAnswer", 1)}, 1, HostFocus},
    {PassageMode, "click on the chosen answer", Choose1, WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer1,
     0, true, 0, {Number("currentAnswer", 0)}, 0, HostFocus},
    {PassageMode, "click on another answer", Choose1, WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2, 0,
     true, 0, {Number("currentAnswer", 2)}, 2, HostFocus},
    {PassageMode, "click on plain text", Choose2, WM_LBUTTONDOWN, MK_LBUTTON, kAtPlainText, 0,
     true, 0, {Number("scrollBadClick", 1)}, 2, HostFocus},
    {PassageMode, "click while frozen", Freeze, WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2, 0, true,
     0, {Number("scrollBadClick", 1)}, 0, HostFocus},
    {PassageMode, "shift click", nullptr, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, kAtAnswer2, 0,
     false, 1, {}, 0, AnyFocus},
    {PassageMode, "ctrl click", nullptr, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, kAtAnswer2, 0,
     false, 1, {}, 0, AnyFocus},
    {PassageMode, "left click with the right button down", nullptr, WM_LBUTTONDOWN,
     MK_LBUTTON | MK_RBUTTON, kAtAnswer2, 0, false, 1, {}, 0, AnyFocus},
    // The middle button leaves the caret where it was: here on plain text.
    {PassageMode, "middle click", nullptr, WM_MBUTTONDOWN, MK_MBUTTON, kAtAnswer2, 0, true,
     0, {Number("scrollBadClick", 1)}, 0, HostFocus},
    // A double click's first click chose the answer, so the caret is on it; the double click
    // takes it back without passing on.
    {PassageMode, "double click on the chosen answer", Choose2, WM_LBUTTONDBLCLK, MK_LBUTTON,
     kAtAnswer2, 0, false, 1, {Number("currentAnswer", 0)}, 0, HostFocus},
    {PassageMode, "right double click", Choose2, WM_RBUTTONDBLCLK, MK_RBUTTON, kAtAnswer2, 0,
     false, 1, {Number("currentAnswer", 0)}, 0, HostFocus},
    {PassageMode, "middle double click on plain text", nullptr, WM_MBUTTONDBLCLK, MK_MBUTTON,
     kAtPlainText, 0, false, 1, {}, 0, HostFocus},
    {PassageMode, "double click while frozen", [] { Choose2(); Freeze(); }, WM_LBUTTONDBLCLK,
     MK_LBUTTON, kAtAnswer2, 0, false, 1, {}, 2, HostFocus},
    {PassageMode, "drag", nullptr, WM_MOUSEMOVE, MK_LBUTTON, kAtAnswer2, 0, false, 1, {}, 0,
     AnyFocus},
    {PassageMode, "drag with the middle button", nullptr, WM_MOUSEMOVE, MK_MBUTTON, kAtAnswer2,
     0, false, 1, {}, 0, AnyFocus},
    {PassageMode, "mouse move", nullptr, WM_MOUSEMOVE, 0, kAtAnswer2, 0, true, kAnyResult, {}, 0,
     AnyFocus},
    {PassageMode, "thumb tracking", nullptr, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), -1, 0,
     false, 0, {}, 0, AnyFocus},
    {PassageMode, "line down", nullptr, WM_VSCROLL, SB_LINEDOWN, -1, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {PassageMode, "end of scrolling", nullptr, WM_VSCROLL, SB_ENDSCROLL, -1, 0, true, kAnyResult,
     {}, 0, HostFocus},
    {PassageMode, "paint", nullptr, WM_PAINT, 0, -1, 0, true, kAnyResult,
     {String("scrollMonitor", "End"), Number("scrollTopLine", 1), AnyNumber("scrollBottomLine")},
     0, AnyFocus},
    {PassageMode, "paint while suspended", SuspendPaint, WM_PAINT, 0, -1, 0, false, 1, {}, 0,
     AnyFocus},
    {PassageMode, "caret blink", nullptr, 0x0118, 0xFFFF, -1, 0, false, 1, {}, 0, AnyFocus},
    {PassageMode, "activation", nullptr, WM_ACTIVATEAPP, 1, -1, 0, true, kAnyResult, {}, 0,
     AnyFocus},

    // ---- Mode 2, the essay box: rows go here.
    {EssayMode, "pointer", nullptr, WM_SETCURSOR, 0, -1, 0, false, 1, {}, 0, AnyFocus},
    {EssayMode, "right button", nullptr, WM_RBUTTONDOWN, MK_RBUTTON, 3, 0, false, 1, {}, 0,
     AnyFocus},
    {EssayMode, "context menu", nullptr, WM_CONTEXTMENU, 0, 3, 0, false, 1, {}, 0, AnyFocus},
    {EssayMode, "key down", nullptr, WM_KEYDOWN, 'A', -1, 1, true, kAnyResult, kActivity, 0,
     BoxFocus},
    {EssayMode, "extended key down", nullptr, WM_KEYDOWN, VK_RIGHT, -1, kExtendedKey, true,
     kAnyResult, kActivity, 0, BoxFocus},
    {EssayMode, "Delete", nullptr, WM_KEYDOWN, VK_DELETE, -1, kExtendedKey, true, kAnyResult,
     kActivity, 0, BoxFocus},
    {EssayMode, "key down, frozen", FreezeEssay, WM_KEYDOWN, 'A', -1, 1, true, kAnyResult,
     kActivity, 0, BoxFocus},
    {EssayMode, "Delete, frozen", FreezeEssay, WM_KEYDOWN, VK_DELETE, -1, kExtendedKey, false, 1,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      String("EssayBoxLastKey", "TPF")}, 0, BoxFocus},
    {EssayMode, "Return, frozen", FreezeEssay, WM_KEYDOWN, VK_RETURN, -1, 1, false, 1,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      String("EssayBoxLastKey", "TPF")}, 0, BoxFocus},
    {EssayMode, "key up", nullptr, WM_KEYUP, 'A', -1, kKeyRelease, true, kAnyResult, {}, 0,
     BoxFocus},
    {EssayMode, "character", nullptr, WM_CHAR, 'x', -1, 1, true, kAnyResult, {}, 0, BoxFocus},
    {EssayMode, "Tab", nullptr, WM_CHAR, '\t', -1, 1, false, 1, {}, 0, BoxFocus},
    {EssayMode, "character, frozen", FreezeEssay, WM_CHAR, 'x', -1, 1, false, 1,
     {String("EssayBoxLastKey", "x")}, 0, BoxFocus},
    {EssayMode, "character the filter passes over, frozen", FreezeEssay, WM_CHAR, 200, -1, 1,
     true, kAnyResult, {}, 0, BoxFocus},
    // Return was reported at its key-down; its line break stays out too.
    {EssayMode, "Return's character, frozen", FreezeEssay, WM_CHAR, '\r', -1, 1, false, 1, {},
     0, BoxFocus},
    {EssayMode, "character, freeze other than 1", [] { FreezeEssayBox(2); }, WM_CHAR, 'x', -1,
     1, true, kAnyResult, {}, 0, BoxFocus},
    {EssayMode, "click", nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 3, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {EssayMode, "shift click", nullptr, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 3, 0, true,
     kAnyResult, {}, 0, BoxFocus},
    {EssayMode, "button release", nullptr, WM_LBUTTONUP, 0, 3, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {EssayMode, "button release, frozen", [] { FreezeEssayBox(1); SelectRange(2, 5); },
     WM_LBUTTONUP, 0, 3, 0, true, kAnyResult,
     {Number("EssayBoxSelLow", 2), Number("EssayBoxSelHi", 5)}, 0, BoxFocus},
    {EssayMode, "double click", nullptr, WM_LBUTTONDBLCLK, MK_LBUTTON, 3, 0, true, kAnyResult,
     {}, 0, BoxFocus},
    {EssayMode, "drag", nullptr, WM_MOUSEMOVE, MK_LBUTTON, 3, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {EssayMode, "thumb tracking", nullptr, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), -1, 0, true,
     kAnyResult, {}, 0, BoxFocus},
    {EssayMode, "line down", nullptr, WM_VSCROLL, SB_LINEDOWN, -1, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {EssayMode, "paint", nullptr, WM_PAINT, 0, -1, 0, true, kAnyResult, {}, 0, BoxFocus},
    {EssayMode, "paint with a blue box", BlueBox, WM_PAINT, 0, -1, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {EssayMode, "paint while suspended", SuspendPaint, WM_PAINT, 0, -1, 0, false, 1, {}, 0,
     AnyFocus},
    {EssayMode, "caret blink", nullptr, 0x0118, 0xFFFF, -1, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {EssayMode, "activation", nullptr, WM_ACTIVATEAPP, 1, -1, 0, true, kAnyResult, {}, 0,
     AnyFocus},

    // ---- Mode 3, the browse box: rows go here.
    {BrowseMode, "pointer", nullptr, WM_SETCURSOR, 0, -1, 0, false, 1, {}, 0, AnyFocus},
    {BrowseMode, "right button", nullptr, WM_RBUTTONDOWN, MK_RBUTTON, 3, 0, false, 1, {}, 0,
     AnyFocus},
    {BrowseMode, "context menu", nullptr, WM_CONTEXTMENU, 0, 3, 0, false, 1, {}, 0, AnyFocus},
    {BrowseMode, "key down", nullptr, WM_KEYDOWN, 'A', -1, 1, true, kAnyResult, {}, 0, BoxFocus},
    {BrowseMode, "Delete", nullptr, WM_KEYDOWN, VK_DELETE, -1, kExtendedKey, false, 1, {}, 0,
     BoxFocus},
    {BrowseMode, "extended key down", nullptr, WM_KEYDOWN, VK_RIGHT, -1, kExtendedKey, true,
     kAnyResult, kActivity, 0, BoxFocus},
    {BrowseMode, "Up at the top", nullptr, WM_KEYDOWN, VK_UP, -1, kExtendedKey, true, kAnyResult,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      Number("MonitorDumbArrowHit", 1), Number("MonitorLastKey", 38)}, 0, BoxFocus},
    {BrowseMode, "Up at the top again", [] { Box.dumbArrowHits = 2; }, WM_KEYDOWN, VK_UP, -1,
     kExtendedKey, true, kAnyResult,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      Number("MonitorDumbArrowHit", 3), Number("MonitorLastKey", 38)}, 0, BoxFocus},
    {BrowseMode, "Page Up at the top", nullptr, WM_KEYDOWN, VK_PRIOR, -1, kExtendedKey, true,
     kAnyResult,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      Number("MonitorDumbArrowHit", 1), Number("MonitorLastKey", 33)}, 0, BoxFocus},
    {BrowseMode, "Down that moves", [] { Box.dumbArrowHits = 3; }, WM_KEYDOWN, VK_DOWN, -1,
     kExtendedKey, true, kAnyResult,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      Number("MonitorDumbArrowHit", 0), Number("MonitorLastKey", 40)}, 0, BoxFocus},
    {BrowseMode, "Page Down that moves", nullptr, WM_KEYDOWN, VK_NEXT, -1, kExtendedKey, true,
     kAnyResult,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      Number("MonitorDumbArrowHit", 0), Number("MonitorLastKey", 34)}, 0, BoxFocus},
    {BrowseMode, "Down at the end", [] { SelectRange(17, 17); }, WM_KEYDOWN, VK_DOWN, -1,
     kExtendedKey, true, kAnyResult,
     {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1),
      Number("MonitorDumbArrowHit", -1), Number("MonitorLastKey", 40)}, 0, BoxFocus},
    {BrowseMode, "key up", nullptr, WM_KEYUP, VK_UP, -1, kKeyRelease, true, kAnyResult, {}, 0,
     BoxFocus},
    {BrowseMode, "character", nullptr, WM_CHAR, 'x', -1, 1, false, 1, {}, 0, BoxFocus},
    {BrowseMode, "Backspace's character", nullptr, WM_CHAR, '\b', -1, 1, false, 1, {}, 0,
     BoxFocus},
    {BrowseMode, "click", nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 3, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {BrowseMode, "shift click", nullptr, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 3, 0, false, 1,
     {}, 0, BoxFocus},
    {BrowseMode, "ctrl click", nullptr, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 3, 0, false, 1,
     {}, 0, BoxFocus},
    {BrowseMode, "double click", nullptr, WM_LBUTTONDBLCLK, MK_LBUTTON, 3, 0, true, kAnyResult,
     {}, 0, BoxFocus},
    {BrowseMode, "drag", nullptr, WM_MOUSEMOVE, MK_LBUTTON, 3, 0, false, 1, {}, 0, BoxFocus},
    {BrowseMode, "mouse move", nullptr, WM_MOUSEMOVE, 0, 3, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {BrowseMode, "line down", nullptr, WM_VSCROLL, SB_LINEDOWN, -1, 0, true, kAnyResult, {}, 0,
     BoxFocus},
    {BrowseMode, "paint", nullptr, WM_PAINT, 0, -1, 0, true, kAnyResult, {}, 0, BoxFocus},
    {BrowseMode, "caret blink", nullptr, 0x0118, 0xFFFF, -1, 0, false, 1, {}, 0, BoxFocus},
    {BrowseMode, "activation", nullptr, WM_ACTIVATEAPP, 1, -1, 0, true, kAnyResult, {}, 0,
     AnyFocus},
};

class MessageSequence : public Internals {};

TEST_F(MessageSequence, WhatReachesTheControlAndWhatTheCourseIsTold) {
    for (const Row& row : kRows) {
        const std::string what = std::to_string(row.mode) + ": " + row.what;
        HWND box = Make(row.mode, row.mode == PassageMode ? kPassage : "Some text.\r\nMore.");
        ASSERT_NE(nullptr, box) << what;
        realEditProc = Box.baseEditProc;
        Box.baseEditProc = RecordAndPassOn;
        if (row.setup)
            row.setup();
        SetFocus(box);
        LPARAM lParam = row.lParam;
        if (row.at >= 0) {
            const LRESULT point = SendMessageA(box, EM_POSFROMCHAR, row.at, 0);
            lParam = MAKELPARAM(LOWORD(point) + 1, HIWORD(point) + 2);
        }
        passedOn.clear();
        HostWindows::assignments.clear();

        const LRESULT result = SendMessageA(box, row.message, row.wParam, lParam);

        std::vector<HostRecord> told = HostWindows::assignments;
        // The box's own sends (selection, formatting rectangle) are recorded beside it.
        const bool reached =
            std::find(passedOn.begin(), passedOn.end(), row.message) != passedOn.end();
        ReleaseCapture();
        EXPECT_EQ(row.reachesControl, reached) << what;
        if (row.result != kAnyResult) {
            EXPECT_EQ(row.result, result) << what;
        }
        EXPECT_TRUE(Matches(row.told, told)) << what << ": told " << ::testing::PrintToString(told);
        // No passage row changes the text the spots describe.
        if (row.mode == PassageMode) {
            EXPECT_EQ("We saw the birds fly.", WindowText(box)) << what;
        }
        if (row.answerAfter != kAnyAnswer) {
            EXPECT_EQ(row.answerAfter, Box.currentAnswer) << what;
        }
        if (row.focusAfter == HostFocus) {
            EXPECT_EQ(Box.parentWindow, GetFocus()) << what;
        } else if (row.focusAfter == BoxFocus) {
            EXPECT_EQ(box, GetFocus()) << what;
        }
        Box.baseEditProc = realEditProc;
        EditboxErase();
    }
}

// Whether the thread's caret is the box's and showing: hiding it once more then changes the
// pixels under it (the system draws a shown caret at once, inverted, and takes it away when it
// is hidden); a hidden caret only counts the hiding.
std::vector<COLORREF> PixelsOf(HWND window, const RECT& rect) {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(window);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(window, dc);
    return pixels;
}
bool CaretShows(HWND box) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &info) || info.hwndCaret != box)
        return false;
    const std::vector<COLORREF> before = PixelsOf(box, info.rcCaret);
    HideCaret(box);
    const bool shows = PixelsOf(box, info.rcCaret) != before;
    ShowCaret(box);
    return shows;
}

// A passage box's caret never shows: after every message of the table the caret, if the box
// has one, is hidden. (The box hides it only while it holds the keyboard, the only time the
// control has a caret to show.)
TEST_F(MessageSequence, APassagesCaretNeverShows) {
    for (const Row& row : kRows) {
        if (row.mode != PassageMode)
            continue;
        HWND box = Make(row.mode, kPassage);
        ASSERT_NE(nullptr, box) << row.what;
        if (row.setup)
            row.setup();
        SetFocus(box);
        EXPECT_FALSE(CaretShows(box)) << row.what << ", on getting the keyboard";
        LPARAM lParam = row.lParam;
        if (row.at >= 0) {
            const LRESULT point = SendMessageA(box, EM_POSFROMCHAR, row.at, 0);
            lParam = MAKELPARAM(LOWORD(point) + 1, HIWORD(point) + 2);
        }
        SendMessageA(box, row.message, row.wParam, lParam);
        ReleaseCapture();
        EXPECT_FALSE(CaretShows(box)) << row.what;
        // The paint a click asks for, and the keyboard given back to the box.
        UpdateWindow(box);
        EXPECT_FALSE(CaretShows(box)) << row.what << ", painted";
        SetFocus(box);
        EXPECT_FALSE(CaretShows(box)) << row.what << ", with the keyboard again";
        EditboxErase();
    }
}

}  // namespace
