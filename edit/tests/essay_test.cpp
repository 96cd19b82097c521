// The essay and browse boxes' editing commands where a course script cannot reach: refused
// heap blocks, the paste bounds, the string results' blocks, and the blue box's pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/editing.h"
#include "edit/tests/box_fixture.h"
#include "edit/tests/host_windows.h"
#include "tests/support/import_shim.h"
#include "tests/support/shown_colour.h"

namespace {

// The global heap of this program's own code (the box's internals are compiled in), watched
// by the shared shim while the object lives: the Nth block refused, guards, blocks held.
class WatchedHeap {
public:
    WatchedHeap() : shimmed(ShimGlobalHeap(GetModuleHandleA(nullptr))) { ResetHeapShim(); }
    ~WatchedHeap() {
        ResetHeapShim();
        UnshimGlobalHeap(GetModuleHandleA(nullptr));
        heap_shim::state().live.clear();
    }
    const bool shimmed;
};

std::string BlockText(HGLOBAL block) {
    const char* text = static_cast<const char*>(GlobalLock(block));
    std::string copy = text ? text : "(unlockable)";
    GlobalUnlock(block);
    return copy;
}

// A string result as the runtime takes it over: an unlocked block, freed by the taker.
std::string TakeResult(HGLOBAL block) {
    if (!block)
        return "(null)";
    EXPECT_EQ(0u, GlobalFlags(block) & GMEM_LOCKCOUNT) << "handed over locked";
    std::string text = BlockText(block);
    GlobalFree(block);
    return text;
}

Selection Selected() {
    return ReadSelection(Box.editWindow);
}

// What a command gives with a block refused: its result, the text after it, and whether the
// essay still has an undo.
struct Outcome {
    std::string result;
    std::string text;
    bool undo;
};

TEST_F(Internals, ARefusedBlockLeavesCutCopyAndGetTextWithoutEffect) {
    WatchedHeap heap;
    ASSERT_TRUE(heap.shimmed);
    const Outcome kUntouched = {"(null)", "abcde", true};
    // "abcde" with "bcd" selected; each command with its 1st, 2nd, ... block refused, then
    // with none refused.
    const struct {
        const char* what;
        HGLOBAL (*command)();
        std::vector<Outcome> refused;
        Outcome done;
    } commands[] = {
        {"copy", [] { return EditboxCopy(); }, {kUntouched, kUntouched}, {"bcd", "abcde", true}},
        {"get text", [] { return EditboxGetText(""); }, {kUntouched}, {"abcde", "abcde", true}},
        // The text and the result come first: only then does the cut change anything. Its own
        // snapshot refused, the cut is done and the essay has no undo from then on.
        {"cut", [] { return EditboxCut(); }, {kUntouched, kUntouched, {"bcd", "ae", false}},
         {"bcd", "ae", true}},
    };
    for (const auto& c : commands) {
        for (size_t n = 1; n <= c.refused.size() + 1; ++n) {
            const std::string what = std::string(c.what) + ", block " + std::to_string(n) + " refused";
            HWND box = Make(EssayMode, "abcde");
            ASSERT_NE(nullptr, box) << what;
            SelectRange(1, 4);
            const HGLOBAL snapshot = Box.undoText;
            const std::size_t held = LiveBlocks();
            ResetHeapShim(static_cast<int>(n));
            const std::string result = TakeResult(c.command());
            const bool refused = RefusedOne();
            ResetHeapShim();

            const bool asRefused = n <= c.refused.size();
            const Outcome& want = asRefused ? c.refused[n - 1] : c.done;
            EXPECT_EQ(asRefused, refused) << what << ": the blocks the command asked for";
            EXPECT_EQ(want.result, result) << what;
            EXPECT_EQ(want.text, WindowText(box)) << what;
            EXPECT_EQ(want.undo, Box.undoText != nullptr) << what << ": the undo";
            if (want.text == "abcde") {
                EXPECT_EQ(1, Selected().start) << what;
                EXPECT_EQ(4, Selected().end) << what;
                EXPECT_EQ(snapshot, Box.undoText) << what << ": a snapshot taken";
            }
            // Every block the command took is given back; a cut without undo lets the old one go.
            EXPECT_EQ(held, LiveBlocks() + (want.undo ? 0 : 1)) << what;
            EXPECT_HEAP_SHIM_CLEAN(what);
        }
        if (c.done.text == "ae") {
            // The heap back: the cut's snapshot is the text before it.
            EXPECT_EQ(1, EditboxUndo());
            EXPECT_EQ("abcde", WindowText(Box.editWindow));
        }
    }
    EditboxErase();
}

TEST_F(Internals, ARefusedSnapshotLeavesTheEssayWithoutUndo) {
    WatchedHeap heap;
    ASSERT_TRUE(heap.shimmed);
    HWND box = Make(EssayMode, "ab");
    SelectRange(2, 2);
    // An arrow first: the box's activity is told, which takes blocks of its own. The next
    // key starts a run, and its snapshot is the one block it asks for.
    SendMessageA(box, WM_KEYDOWN, VK_RIGHT, 1 | (1 << 24));
    ResetHeapShim(1);
    SendMessageA(box, WM_KEYDOWN, 'C', 1);
    EXPECT_TRUE(RefusedOne()) << "the first key of a run took no snapshot";
    EXPECT_EQ(1, heap_shim::state().allocations) << "blocks the first key of a run asked for";
    ResetHeapShim();
    EXPECT_EQ(nullptr, Box.undoText);
    EXPECT_EQ(0, Box.undoSelStart);
    EXPECT_EQ(0, Box.undoSelEnd);
    SendMessageA(box, WM_CHAR, 'c', 1);
    SendMessageA(box, WM_KEYDOWN, VK_LEFT, 1 | (1 << 24));
    SendMessageA(box, WM_KEYDOWN, 'D', 1);  // a new run: still nothing to take it into
    SendMessageA(box, WM_CHAR, 'd', 1);
    EXPECT_EQ("abdc", WindowText(box));
    EXPECT_EQ(1, EditboxUndo());
    EXPECT_EQ("abdc", WindowText(box));
    EXPECT_EQ(nullptr, Box.undoText);
    EXPECT_HEAP_SHIM_CLEAN("the essay without undo");
    EditboxErase();
}

TEST_F(Internals, PastesBeyondTheBoundAreRefusedAndTheControlsLimitHolds) {
    const std::string longText(65533, 'p');
    for (int mode : {EssayMode, BrowseMode}) {
        HWND box = Make(mode, "abc");
        ASSERT_NE(nullptr, box);
        const HGLOBAL snapshot = Box.undoText;
        // 3 characters kept and 65533 pasted would be one too many: the current length comes
        // back, and nothing changes, the undo included.
        SelectRange(1, 1);
        EXPECT_EQ(3, EditboxPaste((longText + "p").c_str())) << mode;
        EXPECT_EQ(3, EditboxPaste(longText.c_str())) << mode;
        EXPECT_EQ("abc", WindowText(box)) << mode;
        EXPECT_EQ(snapshot, Box.undoText) << mode;
        // Over two selected characters it fits the bound; the control keeps its 3000.
        SelectRange(1, 3);
        EXPECT_EQ(1, EditboxPaste(longText.c_str())) << mode;
        const std::string shown = WindowText(box);
        EXPECT_EQ(3000u, shown.size()) << mode;
        EXPECT_EQ("app", shown.substr(0, 3)) << mode;
    }
    // A box full to its limit takes no more.
    Make(EssayMode, "");
    ASSERT_EQ(1, EditboxPaste(std::string(3000, 'q').c_str()));
    EXPECT_EQ(1, EditboxPaste("more"));
    EXPECT_EQ(std::string(3000, 'q'), WindowText(Box.editWindow));
}

TEST_F(Internals, SelectionsOutsideTheTextGoToTheControlAsTheyAre) {
    HWND box = Make(EssayMode, "abcde");
    ASSERT_NE(nullptr, box);
    // What the control makes of each: the same as the message sent to it directly.
    const struct { int low, high; } cases[] = {{-1, 3}, {2, -1}, {-5, -5}, {4, 1}, {3, 99},
                                               {50, 60}, {0, 0x7FFFFFFF}};
    for (const auto& c : cases) {
        SendMessageA(box, EM_SETSEL, 0, 0);
        SendMessageA(box, EM_SETSEL, c.low, c.high);
        const Selection direct = Selected();
        SendMessageA(box, EM_SETSEL, 0, 0);
        EssayBoxSetSel(c.low, c.high);
        EXPECT_EQ(direct.start, EssayBoxGetSelLow()) << c.low << ", " << c.high;
        EXPECT_EQ(direct.end, EssayBoxGetSelHi()) << c.low << ", " << c.high;
        EXPECT_LE(EssayBoxGetSelLow(), EssayBoxGetSelHi());
        EXPECT_EQ("abcde", WindowText(box));
    }
}

// ---- the blue box and the insertion box of EditboxClear, as pixels -----------------------

// How many pixels of the client area between x0 and x1 on the first text line have `color`.
int CountOnFirstLine(HWND box, int x0, int x1, COLORREF color) {
    RECT rect;
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    HDC dc = GetDC(box);
    int count = 0;
    for (int y = rect.top; y < rect.top + 16; ++y)
        for (int x = x0; x < x1; ++x)
            count += GetPixel(dc, x, y) == color;
    ReleaseDC(box, dc);
    return count;
}

int LeftOf(HWND box, int pos) {
    return LOWORD(SendMessageA(box, EM_POSFROMCHAR, pos, 0));
}

const COLORREF kCyan = RGB(0, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

TEST_F(PaintingInternals, BlueBoxPaintedAfterEachPaintAndGoneAtTheNextClickOrKeyRelease) {
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        bool clears;
    } messages[] = {
        {"left button", WM_LBUTTONDOWN, MK_LBUTTON, true},
        {"middle button", WM_MBUTTONDOWN, MK_MBUTTON, true},
        {"key release", WM_KEYUP, VK_RIGHT, true},
        {"key press", WM_KEYDOWN, VK_RIGHT, false},
        {"character", WM_CHAR, 'x', false},
        {"pointer moved", WM_MOUSEMOVE, 0, false},
    };
    for (int mode : {EssayMode, BrowseMode}) {
        for (const auto& m : messages) {
            const std::string what = std::to_string(mode) + ": " + m.what;
            HWND box = Make(mode, "Blue box here");
            ASSERT_NE(nullptr, box) << what;
            Box.blueBoxLo = 5;
            Box.blueBoxHi = 7;  // "box", its last character included
            InvalidateRect(box, nullptr, TRUE);
            UpdateWindow(box);
            const int from = LeftOf(box, 5), to = LeftOf(box, 8), end = LeftOf(box, 12);
            EXPECT_GT(CountOnFirstLine(box, from, to, kCyan), 0) << what;
            EXPECT_GT(CountOnFirstLine(box, from, to, kBlack), 0) << what;  // the characters
            EXPECT_EQ(0, CountOnFirstLine(box, LeftOf(box, 0), from - 1, kCyan)) << what;
            EXPECT_EQ(0, CountOnFirstLine(box, to + 1, end, kCyan)) << what;

            // A click at the start of the text, away from the box.
            SendMessageA(box, m.message, m.wParam, m.message == WM_KEYUP ? 0xC0000001 : 0);
            ReleaseCapture();
            UpdateWindow(box);
            EXPECT_EQ(m.clears ? 0 : 7, Box.blueBoxHi) << what;
            EXPECT_EQ(m.clears ? 0 : 5, Box.blueBoxLo) << what;
            EXPECT_EQ(m.clears, CountOnFirstLine(box, from, to, kCyan) == 0) << what;
            EditboxErase();
        }
    }
}

// Where the clear command's insertion box starts in the client area: it draws on the whole
// window's context, in that context's own font, so character `pos` lies where that font puts
// it, a border further right than the client area's own coordinates.
int ClearBoxLeft(HWND box, const char* text, int pos) {
    RECT rect;
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    HDC dc = GetWindowDC(box);
    SIZE before = {};
    GetTextExtentPointA(dc, text, pos, &before);
    ReleaseDC(box, dc);
    RECT window;
    GetWindowRect(box, &window);
    POINT client = {0, 0};
    ClientToScreen(box, &client);
    return rect.left + before.cx - (client.x - window.left);
}

TEST_F(PaintingInternals, ClearPaintsTheSelectionAsAnInsertionBoxAndLeavesTheText) {
    const char* const text = "Clear this word";
    for (int mode : {EssayMode, BrowseMode, PassageMode}) {
        HWND box = Make(mode, text);
        ASSERT_NE(nullptr, box);
        const COLORREF insertBox = ShownColour(box, RGB(24, 24, 24));
        SendMessageA(box, EM_SETSEL, 6, 10);
        UpdateWindow(box);
        SetFocus(host.presentation);
        EXPECT_EQ(1, EditboxClear()) << mode;
        EXPECT_EQ(box, GetFocus()) << mode;
        EXPECT_EQ(text, WindowText(box)) << mode;
        EXPECT_EQ(6, Selected().start) << mode;
        EXPECT_EQ(10, Selected().end) << mode;
        const int from = ClearBoxLeft(box, text, 6);
        EXPECT_GT(CountOnFirstLine(box, from, from + 4, insertBox), 0) << mode;
        // A display that shows the dark ground black (256 colours) cannot tell it from the text.
        if (insertBox != RGB(0, 0, 0)) {
            EXPECT_EQ(0, CountOnFirstLine(box, LeftOf(box, 0), from - 1, insertBox)) << mode;
        }
        EditboxErase();
    }
    // Nothing selected, nothing painted; no box, nothing at all.
    HWND box = Make(EssayMode, "Clear this word");
    SendMessageA(box, EM_SETSEL, 3, 3);
    UpdateWindow(box);
    EXPECT_EQ(1, EditboxClear());
    const COLORREF insertBox = ShownColour(box, RGB(24, 24, 24));
    if (insertBox != RGB(0, 0, 0)) {
        EXPECT_EQ(0, CountOnFirstLine(box, 0, LeftOf(box, 14), insertBox));
    }
    EditboxErase();
    EXPECT_EQ(1, EditboxClear());
}

// ---- edit.dll as the runtime calls it ----------------------------------------------------

using StringCommand = HGLOBAL(WINAPI*)();
using GetText = HGLOBAL(WINAPI*)(const char*);
using SetSel = void(WINAPI*)(LONG, LONG);

TEST_F(EditDll, StringResultsAreUnlockedBlocksForTheRuntimeToFree) {
    const auto cut = Export<StringCommand>("EditboxCut");
    const auto copy = Export<StringCommand>("EditboxCopy");
    const auto getText = Export<GetText>("EditboxGetText");
    const auto setSel = Export<SetSel>("EssayBoxSetSel");
    ASSERT_TRUE(cut && copy && getText && setSel);
    EXPECT_EQ("(null)", TakeResult(getText("")));  // no box
    Show(EssayMode, "abcde");
    setSel(1, 4);
    EXPECT_EQ("bcd", TakeResult(copy()));
    EXPECT_EQ("abcde", TakeResult(getText(nullptr)));
    EXPECT_EQ("bcd", TakeResult(cut()));
    EXPECT_EQ("ae", TakeResult(getText("")));
    EXPECT_EQ("(null)", TakeResult(cut()));
    Show(EssayMode, "");
    EXPECT_EQ("", TakeResult(getText("")));  // an empty text is a text
}

}  // namespace
