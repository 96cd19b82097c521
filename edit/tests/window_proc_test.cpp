// EditDlg message by message: the whole sequence the EDIT class procedure receives (the
// message passed on or not, the box's own selections and replacements, the keyboard given
// back), the result, and what the course is told, in each attached mode. One table of rows,
// each read as a sentence ("a click on an answer: passed on, then selects 11..16 ..."), one
// loop; each row on a new box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/box_life.h"
#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/editing.h"
#include "edit/spots.h"
#include "edit/text_source.h"
#include "edit/tests/box_fixture.h"
#include "edit/tests/host_windows.h"
#include "edit/tests/message_sequence.h"

namespace {

using namespace message_sequence;

std::vector<Received> received;
WNDPROC realEditProc;

LRESULT CALLBACK RecordAndPassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Received r = {message, wParam, lParam, ""};
    if ((message == EM_REPLACESEL || message == WM_SETTEXT) && lParam)
        r.text = reinterpret_cast<const char*>(lParam);
    received.push_back(r);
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

// One message sent to a new box, and what must come of it.
struct Row {
    int mode = PassageMode;
    std::string what;
    void (*setup)() = nullptr;  // on the new box, before the message
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int at = -1;  // a character to point at (lParam its position), or -1: lParam as given

    Sequence receives;  // what the control gets
    LRESULT result = kAnyResult;
    std::vector<HostRecord> told;
    int answerAfter = kAnyAnswer;
    Focus focusAfter = AnyFocus;
    const char* passageAfter = "We saw the birds fly.";  // what a passage box shows after it

    Row& After(void (*f)()) { setup = f; return *this; }
    Row& Send(UINT m, WPARAM w = 0, LPARAM l = 0) {
        message = m;
        wParam = w;
        lParam = l;
        return *this;
    }
    Row& SendAt(UINT m, WPARAM w, int character) {
        Send(m, w);
        at = character;
        return *this;
    }
    // Never reaches the control; the box answers `r` itself.
    Row& Swallowed(LRESULT r) {
        receives = {};
        result = r;
        return *this;
    }
    // Reaches the control unchanged, then the control gets `then`; the control's result.
    Row& PassedOn(const Sequence& then = {}) {
        receives = TheMessage() + then;
        result = kAnyResult;
        return *this;
    }
    // Not passed on; the box does `instead` to the control and answers `r`.
    Row& HandledAs(LRESULT r, const Sequence& instead) {
        receives = instead;
        result = r;
        return *this;
    }
    // Exactly this, whatever it is.
    Row& Receives(const Sequence& all) {
        receives = all;
        return *this;
    }
    Row& Result(LRESULT r) { result = r; return *this; }
    Row& Told(std::vector<HostRecord> records) { told = std::move(records); return *this; }
    // An essay box's first key: its activity.
    Row& ActivityTold(std::vector<HostRecord> more = {}) {
        told = {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1)};
        told.insert(told.end(), more.begin(), more.end());
        return *this;
    }
    // A browse box's arrow or page key: its activity, the count of keys that did not move the
    // caret, and the key.
    Row& ArrowTold(int hits, int key) {
        return ActivityTold({Number("MonitorDumbArrowHit", hits), Number("MonitorLastKey", key)});
    }
    Row& Answer(int n) { answerAfter = n; return *this; }
    Row& Shows(const char* text) { passageAfter = text; return *this; }
    Row& Keyboard(Focus f) { focusAfter = f; return *this; }
};

Row Passage(const char* what) {
    Row row;
    row.mode = PassageMode;
    row.what = what;
    row.answerAfter = 0;
    return row;
}
Row Essay(const char* what) {
    Row row;
    row.mode = EssayMode;
    row.what = what;
    return row;
}
Row Browse(const char* what) {
    Row row;
    row.mode = BrowseMode;
    row.what = what;
    return row;
}

// Shows "We saw the birds fly.": answer 1 is "saw" (3..6), answer 2 "birds" (11..16).
const char* const kPassage = "We |saw| the |birds| fly.";
constexpr int kAtPlainText = 0, kAtAnswer1 = 4, kBehindAnswer1 = 6, kAtAnswer2 = 12;
// Essay and browse boxes show "Some text.\r\nMore."; character 3 is on the first line.
const char* const kEssayText = "Some text.\r\nMore.";
constexpr int kInText = 3;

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
// Replace mode: a chosen answer shows "ZZ" instead of its words.
void ReplaceMode() { SetReplaceText("ZZ"); }
void ReplaceModeWith2Chosen() {
    SetReplaceText("ZZ");
    SelectAnswer(2);
}
// The box's own replacement of characters from..to - 1 with a text: the control made
// writable (which may change its window style), the characters selected, replaced without an
// undo of the control's own (its limit raised first where the text would not fit).
Sequence Replaces(int from, int to, const char* text) {
    return Sequence{{EM_SETREADONLY, kWparam, FALSE, 0, nullptr},
                    {WM_STYLECHANGING, kWparam | kOptional, static_cast<WPARAM>(GWL_STYLE), 0,
                     nullptr},
                    {WM_STYLECHANGED, kWparam | kOptional, static_cast<WPARAM>(GWL_STYLE), 0,
                     nullptr}} +
           Selects(from, to) +
           Sequence{{EM_LIMITTEXT, kOptional, 0, 0, nullptr},
                    {EM_REPLACESEL, kWparam | kText, FALSE, 0, text}};
}
void FreezeEssay() { FreezeEssayBox(1); }
void BlueBox() {
    Box.blueBoxLo = 1;
    Box.blueBoxHi = 3;
}

constexpr LPARAM kExtendedKey = 1 | (1 << 24);
constexpr LPARAM kKeyRelease = static_cast<LPARAM>(0xC0000001);
const WPARAM kWheelDown = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));

const std::vector<Row> kRows = {
    // ---- Mode 0, the passage box: the summary table's column, in its order.
    Passage("pointer").Send(WM_SETCURSOR).Swallowed(1),
    Passage("right button").SendAt(WM_RBUTTONDOWN, MK_RBUTTON, kAtAnswer1).Swallowed(1),
    Passage("context menu").SendAt(WM_CONTEXTMENU, 0, kAtAnswer1).Swallowed(1),
    Passage("key down").Send(WM_KEYDOWN, VK_RIGHT, 1).Swallowed(1),
    Passage("key down with an answer").After(Choose1).Send(WM_KEYDOWN, VK_END, 1).Swallowed(1)
        .Answer(1),
    Passage("key up").Send(WM_KEYUP, VK_RIGHT, 1).PassedOn(),
    // Nothing but the box's own code changes a passage's text (the spots say where its words
    // are), whatever has the keyboard or sends it editing messages.
    Passage("character").Send(WM_CHAR, 'x', 1).Swallowed(0),
    Passage("character over the chosen answer").After(Choose2).Send(WM_CHAR, 'Z', 1)
        .Swallowed(0).Answer(2),
    Passage("Backspace's character").After(Choose2).Send(WM_CHAR, '\b', 1).Swallowed(0)
        .Answer(2),
    Passage("character of an input method").After(Choose2).Send(WM_IME_CHAR, 'Z', 1)
        .Swallowed(0).Answer(2),
    Passage("character as a code point").After(Choose2).Send(WM_UNICHAR, 'Z').Swallowed(0)
        .Answer(2),
    Passage("paste").After(ClipboardHoldsText).Send(WM_PASTE).Swallowed(0),
    Passage("paste over the chosen answer").After([] { ClipboardHoldsText(); Choose2(); })
        .Send(WM_PASTE).Swallowed(0).Answer(2),
    Passage("cut").After(Choose2).Send(WM_CUT).Swallowed(0).Answer(2),
    Passage("clear").After(Choose2).Send(WM_CLEAR).Swallowed(0).Answer(2),
    Passage("undo").Send(WM_UNDO).Swallowed(0),
    Passage("control's undo").Send(EM_UNDO).Swallowed(0),
    Passage("replacement from outside").After(Choose2)
        .Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("ZQ")).Swallowed(0).Answer(2),
    Passage("text from outside").Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Other words."))
        .Swallowed(0),
    // A click: the control puts the caret there, the answer under it is selected (if it is not
    // already) and chosen, selected again, and the keyboard goes back to the runtime.
    Passage("click on an answer").SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2)
        .PassedOn(Selects(11, 16) + Selects(11, 16) + KeyboardToHost()).Result(0)
        .Told({Number("currentAnswer", 2)}).Answer(2).Keyboard(HostFocus),
    Passage("click just behind an answer").SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kBehindAnswer1)
        .PassedOn(Selects(3, 6) + Selects(3, 6) + KeyboardToHost()).Result(0)
        .Told({Number("currentAnswer", 1)}).Answer(1).Keyboard(HostFocus),
    // A second click on the chosen answer takes it back: the caret at its start.
    Passage("click on the chosen answer").After(Choose1)
        .SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer1)
        .PassedOn(Selects(3, 6) + Selects(3, 3) + KeyboardToHost()).Result(0)
        .Told({Number("currentAnswer", 0)}).Answer(0).Keyboard(HostFocus),
    Passage("click on another answer").After(Choose1)
        .SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2)
        .PassedOn(Selects(11, 16) + Selects(11, 16) + KeyboardToHost()).Result(0)
        .Told({Number("currentAnswer", 2)}).Answer(2).Keyboard(HostFocus),
    // A click beside the answers selects the chosen answer again.
    Passage("click on plain text").After(Choose2).SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kAtPlainText)
        .PassedOn(Selects(11, 16) + KeyboardToHost()).Result(0)
        .Told({Number("scrollBadClick", 1)}).Answer(2).Keyboard(HostFocus),
    // Replace mode: the answer chosen shows the replace text, selected; chosen again, its own
    // words come back and the caret goes to its start.
    Passage("click on an answer, replace mode").After(ReplaceMode)
        .SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2)
        .PassedOn(Selects(11, 16) + Replaces(11, 16, "ZZ") + Selects(11, 13) + KeyboardToHost())
        .Result(0).Told({Number("currentAnswer", 2)}).Answer(2).Shows("We saw the ZZ fly.")
        .Keyboard(HostFocus),
    Passage("click on the chosen answer, replace mode").After(ReplaceModeWith2Chosen)
        .SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2)
        .PassedOn(Selects(11, 13) + Replaces(11, 13, "birds") + Selects(11, 11) +
                  KeyboardToHost())
        .Result(0).Told({Number("currentAnswer", 0)}).Answer(0).Keyboard(HostFocus),
    Passage("click while frozen").After(Freeze).SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kAtAnswer2)
        .PassedOn(KeyboardToHost()).Result(0).Told({Number("scrollBadClick", 1)})
        .Keyboard(HostFocus),
    Passage("shift click").SendAt(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, kAtAnswer2).Swallowed(1),
    Passage("ctrl click").SendAt(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, kAtAnswer2)
        .Swallowed(1),
    Passage("left click with the right button down")
        .SendAt(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, kAtAnswer2).Swallowed(1),
    // The middle button leaves the caret where it was: here at the start, on plain text.
    Passage("middle click").SendAt(WM_MBUTTONDOWN, MK_MBUTTON, kAtAnswer2)
        .PassedOn(KeyboardToHost()).Result(0).Told({Number("scrollBadClick", 1)})
        .Keyboard(HostFocus),
    // A double click's first click chose the answer, so the caret is on it; the double click
    // takes it back without passing on.
    Passage("double click on the chosen answer").After(Choose2)
        .SendAt(WM_LBUTTONDBLCLK, MK_LBUTTON, kAtAnswer2)
        .HandledAs(1, Selects(11, 11) + KeyboardToHost()).Told({Number("currentAnswer", 0)})
        .Keyboard(HostFocus),
    Passage("right double click").After(Choose2).SendAt(WM_RBUTTONDBLCLK, MK_RBUTTON, kAtAnswer2)
        .HandledAs(1, Selects(11, 11) + KeyboardToHost()).Told({Number("currentAnswer", 0)})
        .Keyboard(HostFocus),
    Passage("middle double click on plain text")
        .SendAt(WM_MBUTTONDBLCLK, MK_MBUTTON, kAtPlainText).HandledAs(1, KeyboardToHost())
        .Keyboard(HostFocus),
    Passage("double click while frozen").After([] { Choose2(); Freeze(); })
        .SendAt(WM_LBUTTONDBLCLK, MK_LBUTTON, kAtAnswer2).HandledAs(1, KeyboardToHost())
        .Answer(2).Keyboard(HostFocus),
    Passage("drag").SendAt(WM_MOUSEMOVE, MK_LBUTTON, kAtAnswer2).Swallowed(1),
    Passage("drag with the middle button").SendAt(WM_MOUSEMOVE, MK_MBUTTON, kAtAnswer2)
        .Swallowed(1),
    Passage("mouse move").SendAt(WM_MOUSEMOVE, 0, kAtAnswer2).PassedOn(),
    // The passage follows the thumb when it is let go, not while it is dragged.
    Passage("thumb tracking").Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0)).Swallowed(0),
    Passage("thumb released").Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0)).PassedOn()
        .Keyboard(BoxFocus),
    Passage("line down").Send(WM_VSCROLL, SB_LINEDOWN).PassedOn().Keyboard(BoxFocus),
    Passage("page down").Send(WM_VSCROLL, SB_PAGEDOWN).PassedOn().Keyboard(BoxFocus),
    Passage("wheel").Send(WM_MOUSEWHEEL, kWheelDown).PassedOn().Keyboard(BoxFocus),
    Passage("end of scrolling").Send(WM_VSCROLL, SB_ENDSCROLL).PassedOn(KeyboardToHost())
        .Keyboard(HostFocus),
    Passage("paint").Send(WM_PAINT).PassedOn(MayPaintFrameAndGround())
        .Told({String("scrollMonitor", "End"), Number("scrollTopLine", 1),
               AnyNumber("scrollBottomLine")}),
    Passage("paint while suspended").After(SuspendPaint).Send(WM_PAINT)
        .HandledAs(1, MayPaintFrameAndGround()),
    Passage("caret blink").Send(0x0118, 0xFFFF).Swallowed(1),
    Passage("activation").Send(WM_ACTIVATEAPP, 1).PassedOn(),
    Passage("deactivation").Send(WM_ACTIVATEAPP, 0).PassedOn(),

    // ---- Mode 2, the essay box.
    Essay("pointer").Send(WM_SETCURSOR).Swallowed(1),
    Essay("right button").SendAt(WM_RBUTTONDOWN, MK_RBUTTON, kInText).Swallowed(1),
    Essay("context menu").SendAt(WM_CONTEXTMENU, 0, kInText).Swallowed(1),
    Essay("key down").Send(WM_KEYDOWN, 'A', 1).PassedOn().ActivityTold().Keyboard(BoxFocus),
    Essay("extended key down").Send(WM_KEYDOWN, VK_RIGHT, kExtendedKey).PassedOn()
        .ActivityTold().Keyboard(BoxFocus),
    Essay("Delete").Send(WM_KEYDOWN, VK_DELETE, kExtendedKey).PassedOn().ActivityTold()
        .Keyboard(BoxFocus),
    Essay("key down, frozen").After(FreezeEssay).Send(WM_KEYDOWN, 'A', 1).PassedOn()
        .ActivityTold().Keyboard(BoxFocus),
    Essay("Delete, frozen").After(FreezeEssay).Send(WM_KEYDOWN, VK_DELETE, kExtendedKey)
        .Swallowed(1).ActivityTold({String("EssayBoxLastKey", "TPF")}).Keyboard(BoxFocus),
    Essay("Return, frozen").After(FreezeEssay).Send(WM_KEYDOWN, VK_RETURN, 1).Swallowed(1)
        .ActivityTold({String("EssayBoxLastKey", "TPF")}).Keyboard(BoxFocus),
    Essay("key up").Send(WM_KEYUP, 'A', kKeyRelease).PassedOn().Keyboard(BoxFocus),
    Essay("character").Send(WM_CHAR, 'x', 1).PassedOn().Keyboard(BoxFocus),
    Essay("Tab").Send(WM_CHAR, '\t', 1).Swallowed(1).Keyboard(BoxFocus),
    Essay("character, frozen").After(FreezeEssay).Send(WM_CHAR, 'x', 1).Swallowed(1)
        .Told({String("EssayBoxLastKey", "x")}).Keyboard(BoxFocus),
    Essay("character the filter passes over, frozen").After(FreezeEssay).Send(WM_CHAR, 200, 1)
        .PassedOn().Keyboard(BoxFocus),
    // Return was reported at its key-down; its line break stays out too.
    Essay("Return's character, frozen").After(FreezeEssay).Send(WM_CHAR, '\r', 1).Swallowed(1)
        .Keyboard(BoxFocus),
    Essay("character, freeze other than 1").After([] { FreezeEssayBox(2); })
        .Send(WM_CHAR, 'x', 1).PassedOn().Keyboard(BoxFocus),
    Essay("click").SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kInText).PassedOn().Keyboard(BoxFocus),
    Essay("shift click").SendAt(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, kInText).PassedOn()
        .Keyboard(BoxFocus),
    Essay("button release").SendAt(WM_LBUTTONUP, 0, kInText).PassedOn().Keyboard(BoxFocus),
    Essay("button release, frozen").After([] { FreezeEssayBox(1); SelectRange(2, 5); })
        .SendAt(WM_LBUTTONUP, 0, kInText).PassedOn()
        .Told({Number("EssayBoxSelLow", 2), Number("EssayBoxSelHi", 5)}).Keyboard(BoxFocus),
    Essay("double click").SendAt(WM_LBUTTONDBLCLK, MK_LBUTTON, kInText).PassedOn()
        .Keyboard(BoxFocus),
    Essay("drag").SendAt(WM_MOUSEMOVE, MK_LBUTTON, kInText).PassedOn().Keyboard(BoxFocus),
    Essay("thumb tracking").Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0)).PassedOn()
        .Keyboard(BoxFocus),
    Essay("line down").Send(WM_VSCROLL, SB_LINEDOWN).PassedOn().Keyboard(BoxFocus),
    Essay("paint").Send(WM_PAINT).PassedOn(MayPaintFrameAndGround()).Keyboard(BoxFocus),
    Essay("paint with a blue box").After(BlueBox).Send(WM_PAINT)
        .PassedOn(MayPaintFrameAndGround()).Keyboard(BoxFocus),
    Essay("paint while suspended").After(SuspendPaint).Send(WM_PAINT)
        .HandledAs(1, MayPaintFrameAndGround()),
    Essay("caret blink").Send(0x0118, 0xFFFF).PassedOn().Keyboard(BoxFocus),
    // The runtime comes to the front: the essay's selection colours go on, then the message
    // goes on to the control.
    Essay("activation").Send(WM_ACTIVATEAPP, 1).Receives(SystemColoursChanged() + TheMessage()),
    // In the background: the desktop's colours back.
    Essay("deactivation").Send(WM_ACTIVATEAPP, 0)
        .Receives(SystemColoursChanged() + TheMessage()),

    // ---- Mode 3, the browse box.
    Browse("pointer").Send(WM_SETCURSOR).Swallowed(1),
    Browse("right button").SendAt(WM_RBUTTONDOWN, MK_RBUTTON, kInText).Swallowed(1),
    Browse("context menu").SendAt(WM_CONTEXTMENU, 0, kInText).Swallowed(1),
    Browse("key down").Send(WM_KEYDOWN, 'A', 1).PassedOn().Keyboard(BoxFocus),
    Browse("Delete").Send(WM_KEYDOWN, VK_DELETE, kExtendedKey).Swallowed(1).Keyboard(BoxFocus),
    Browse("extended key down").Send(WM_KEYDOWN, VK_RIGHT, kExtendedKey).PassedOn()
        .ActivityTold().Keyboard(BoxFocus),
    Browse("Up at the top").Send(WM_KEYDOWN, VK_UP, kExtendedKey).PassedOn().ArrowTold(1, 38)
        .Keyboard(BoxFocus),
    Browse("Up at the top again").After([] { Box.dumbArrowHits = 2; })
        .Send(WM_KEYDOWN, VK_UP, kExtendedKey).PassedOn().ArrowTold(3, 38).Keyboard(BoxFocus),
    Browse("Page Up at the top").Send(WM_KEYDOWN, VK_PRIOR, kExtendedKey).PassedOn()
        .ArrowTold(1, 33).Keyboard(BoxFocus),
    Browse("Down that moves").After([] { Box.dumbArrowHits = 3; })
        .Send(WM_KEYDOWN, VK_DOWN, kExtendedKey).PassedOn().ArrowTold(0, 40).Keyboard(BoxFocus),
    Browse("Page Down that moves").Send(WM_KEYDOWN, VK_NEXT, kExtendedKey).PassedOn()
        .ArrowTold(0, 34).Keyboard(BoxFocus),
    Browse("Down at the end").After([] { SelectRange(17, 17); })
        .Send(WM_KEYDOWN, VK_DOWN, kExtendedKey).PassedOn().ArrowTold(-1, 40).Keyboard(BoxFocus),
    Browse("key up").Send(WM_KEYUP, VK_UP, kKeyRelease).PassedOn().Keyboard(BoxFocus),
    Browse("character").Send(WM_CHAR, 'x', 1).Swallowed(1).Keyboard(BoxFocus),
    Browse("Backspace's character").Send(WM_CHAR, '\b', 1).Swallowed(1).Keyboard(BoxFocus),
    Browse("click").SendAt(WM_LBUTTONDOWN, MK_LBUTTON, kInText).PassedOn().Keyboard(BoxFocus),
    Browse("shift click").SendAt(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, kInText).Swallowed(1)
        .Keyboard(BoxFocus),
    Browse("ctrl click").SendAt(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, kInText).Swallowed(1)
        .Keyboard(BoxFocus),
    Browse("double click").SendAt(WM_LBUTTONDBLCLK, MK_LBUTTON, kInText).PassedOn()
        .Keyboard(BoxFocus),
    Browse("drag").SendAt(WM_MOUSEMOVE, MK_LBUTTON, kInText).Swallowed(1).Keyboard(BoxFocus),
    Browse("mouse move").SendAt(WM_MOUSEMOVE, 0, kInText).PassedOn().Keyboard(BoxFocus),
    Browse("line down").Send(WM_VSCROLL, SB_LINEDOWN).PassedOn().Keyboard(BoxFocus),
    Browse("paint").Send(WM_PAINT).PassedOn(MayPaintFrameAndGround()).Keyboard(BoxFocus),
    Browse("caret blink").Send(0x0118, 0xFFFF).Swallowed(1).Keyboard(BoxFocus),
    Browse("activation").Send(WM_ACTIVATEAPP, 1).Receives(SystemColoursChanged() + TheMessage()),
    Browse("deactivation").Send(WM_ACTIVATEAPP, 0)
        .Receives(SystemColoursChanged() + TheMessage()),
};

class MessageSequence : public Internals {
protected:
    HWND MakeFor(const Row& row) {
        return Make(row.mode, row.mode == PassageMode ? kPassage : kEssayText);
    }
    static LPARAM LParamOf(const Row& row, HWND box) {
        if (row.at < 0)
            return row.lParam;
        const LRESULT point = SendMessageA(box, EM_POSFROMCHAR, row.at, 0);
        return MAKELPARAM(LOWORD(point) + 1, HIWORD(point) + 2);
    }
};

TEST_F(MessageSequence, WhatReachesTheControlAndWhatTheCourseIsTold) {
    for (const Row& row : kRows) {
        const std::string what = std::to_string(row.mode) + ": " + row.what;
        HWND box = MakeFor(row);
        ASSERT_NE(nullptr, box) << what;
        realEditProc = Box.baseEditProc;
        Box.baseEditProc = RecordAndPassOn;
        if (row.setup)
            row.setup();
        SetFocus(box);
        const LPARAM lParam = LParamOf(row, box);
        received.clear();
        HostWindows::assignments.clear();

        const LRESULT result = SendMessageA(box, row.message, row.wParam, lParam);

        const std::vector<Received> got = received;
        const std::vector<HostRecord> told = HostWindows::assignments;
        ReleaseCapture();
        const std::string fault =
            Compare(row.receives, got, {row.message, row.wParam, lParam, ""}, Box.parentWindow);
        EXPECT_EQ("", fault) << what;
        if (row.result != kAnyResult) {
            EXPECT_EQ(row.result, result) << what;
        }
        EXPECT_TRUE(Matches(row.told, told)) << what << ": told " << ::testing::PrintToString(told)
                                             << ", expected "
                                             << ::testing::PrintToString(row.told);
        // Only the box's own replacements change the text the spots describe.
        if (row.mode == PassageMode) {
            EXPECT_EQ(row.passageAfter, WindowText(box)) << what;
        }
        if (row.answerAfter != kAnyAnswer) {
            EXPECT_EQ(row.answerAfter, Box.currentAnswer) << what;
        }
        if (row.focusAfter == HostFocus) {
            EXPECT_EQ(Box.parentWindow, GetFocus()) << what << ": the keyboard is not the runtime's";
        } else if (row.focusAfter == BoxFocus) {
            EXPECT_EQ(box, GetFocus()) << what << ": the keyboard is not the box's";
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
        HWND box = MakeFor(row);
        ASSERT_NE(nullptr, box) << row.what;
        if (row.setup)
            row.setup();
        SetFocus(box);
        EXPECT_FALSE(CaretShows(box)) << row.what << ", on getting the keyboard";
        SendMessageA(box, row.message, row.wParam, LParamOf(row, box));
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
