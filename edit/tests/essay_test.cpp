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
#include "tests/support/shown_colour.h"

namespace {

// An exhausted global heap for the code compiled into this program: after the first
// `allowed` blocks every GlobalAlloc it imports is refused, until the scope ends.
class RefusedBlocks {
public:
    explicit RefusedBlocks(int allowed) {
        remaining = allowed;
        real = reinterpret_cast<Allocate>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "GlobalAlloc"));
        Patch(reinterpret_cast<void*>(real), reinterpret_cast<void*>(&Refusing));
    }
    ~RefusedBlocks() { Patch(reinterpret_cast<void*>(&Refusing), reinterpret_cast<void*>(real)); }

private:
    using Allocate = HGLOBAL(WINAPI*)(UINT, SIZE_T);
    static HGLOBAL WINAPI Refusing(UINT flags, SIZE_T size) {
        if (remaining <= 0)
            return nullptr;
        --remaining;
        return real(flags, size);
    }
    // Every import slot of this program that holds `from` is made to hold `to`.
    static void Patch(void* from, void* to) {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(
            base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
             module->Name; ++module) {
            for (auto* slot = reinterpret_cast<void**>(base + module->FirstThunk); *slot; ++slot) {
                if (*slot != from)
                    continue;
                DWORD old;
                VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
                *slot = to;
                VirtualProtect(slot, sizeof *slot, old, &old);
            }
        }
    }
    inline static Allocate real;
    inline static int remaining;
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

TEST_F(Internals, ARefusedBlockLeavesCutCopyAndGetTextWithoutEffect) {
    // Each is refused its first block (the text), then its second (the result), if it has one.
    const struct {
        const char* what;
        HGLOBAL (*command)();
        int blocks;
    } commands[] = {
        {"cut", [] { return EditboxCut(); }, 2},
        {"copy", [] { return EditboxCopy(); }, 2},
        {"get text", [] { return EditboxGetText(""); }, 1},
    };
    HWND box = Make(EssayMode, "abcde");
    ASSERT_NE(nullptr, box);
    const HGLOBAL snapshot = Box.undoText;
    SelectRange(1, 4);
    for (const auto& c : commands) {
        for (int allowed = 0; allowed < c.blocks; ++allowed) {
            HGLOBAL result;
            {
                RefusedBlocks refused(allowed);
                result = c.command();
            }
            const std::string what = std::string(c.what) + ", blocks granted: " + std::to_string(allowed);
            EXPECT_EQ(nullptr, result) << what;
            EXPECT_EQ("abcde", WindowText(box)) << what;
            EXPECT_EQ(1, Selected().start) << what;
            EXPECT_EQ(4, Selected().end) << what;
            EXPECT_EQ(snapshot, Box.undoText) << what;  // no snapshot either
        }
    }
    // The heap back: the cut is done, and its snapshot is the text before it.
    EXPECT_EQ("bcd", TakeResult(EditboxCut()));
    EXPECT_EQ("ae", WindowText(box));
    EXPECT_EQ(1, EditboxUndo());
    EXPECT_EQ("abcde", WindowText(box));
}

TEST_F(Internals, ARefusedSnapshotLeavesTheEssayWithoutUndo) {
    HWND box = Make(EssayMode, "ab");
    SelectRange(2, 2);
    {
        RefusedBlocks refused(0);
        SendMessageA(box, WM_KEYDOWN, 'C', 1);  // the first key of a run takes a snapshot
    }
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
