// edit.dll as the runtime calls it, against a stand-in of the runtime's windows: the window
// each mode makes, the creation and erase exports, and every way a box can end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "edit/box_state.h"
#include "edit/tests/box_fixture.h"
#include "edit/tests/host_windows.h"
#include "tests/support/patience.h"

namespace {


// EDIT windows as they were asked for, seen by a CBT hook before the window exists.
struct Creation {
    DWORD style;
    std::string name;
    HWND parent;
    HINSTANCE instance;
};
std::vector<Creation> created;

LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        char name[16] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (lstrcmpiA(name, "edit") == 0)
            created.push_back({static_cast<DWORD>(cs->style), cs->lpszName ? cs->lpszName : "",
                               cs->hwndParent, cs->hInstance});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(EditDll, EachModeMakesItsWindowAtTheScreenPosition) {
    const struct {
        int mode;
        DWORD style;
        const char* name;
        bool attached;
        LRESULT limit;
        bool boxHasFocus;
    } cases[] = {
        {0, 0xD0A00104, "tpEditBoxName", true, -1, false},
        {1, 0xD0A00104, "", false, -1, false},
        {2, 0x90800164, "tpEditBoxName", true, 3000, true},
        {3, 0x90800164, "tpEditBoxName", true, 3000, true},
        {7, 0xD0A00104, "tpEditBoxName", true, -1, false},
        {-1, 0xD0A00104, "tpEditBoxName", true, -1, false},
    };
    for (const auto& c : cases) {
        HostWindows::reads.clear();
        created.clear();
        HHOOK hook = SetWindowsHookExA(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
        EXPECT_EQ(0, Show(c.mode, "Hello box", c.mode & 1)) << c.mode;
        UnhookWindowsHookEx(hook);
        HWND box = BoxWindow();
        ASSERT_NE(nullptr, box) << c.mode;
        EXPECT_EQ(1, exists()) << c.mode;
        // Presentation (10, 20) plus the origin the host reports, top read first.
        EXPECT_EQ((std::vector<std::string>{"WindowTop", "WindowLeft"}), HostWindows::reads);
        RECT rect;
        GetWindowRect(box, &rect);
        EXPECT_EQ(50, rect.left) << c.mode;
        EXPECT_EQ(50, rect.top) << c.mode;
        EXPECT_EQ(300, rect.right - rect.left) << c.mode;
        EXPECT_EQ(200, rect.bottom - rect.top) << c.mode;
        ASSERT_EQ(1u, created.size()) << c.mode;
        EXPECT_EQ(c.style, created[0].style) << std::hex << c.mode;
        EXPECT_EQ(c.name, created[0].name) << c.mode;
        EXPECT_EQ(host.presentation, created[0].parent) << c.mode;
        EXPECT_EQ(module, created[0].instance) << c.mode;
        EXPECT_EQ(c.attached, GetWindowLongPtrA(box, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(editDlg))
            << c.mode;
        if (c.limit > 0)
            EXPECT_EQ(c.limit, SendMessageA(box, EM_GETLIMITTEXT, 0, 0)) << c.mode;
        else
            EXPECT_GT(SendMessageA(box, EM_GETLIMITTEXT, 0, 0), 3000) << c.mode;
        EXPECT_EQ("Hello box", WindowText(box)) << c.mode;
        EXPECT_EQ(c.boxHasFocus ? box : host.presentation, GetFocus()) << c.mode;

        LOGFONTA font = {};
        HFONT handle = reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0));
        ASSERT_NE(nullptr, handle) << c.mode;
        GetObjectA(handle, sizeof font, &font);
        EXPECT_EQ(18, font.lfHeight) << c.mode;
        EXPECT_EQ((c.mode & 1) ? 700 : 400, font.lfWeight) << c.mode;
        EXPECT_STREQ("Arial", font.lfFaceName) << c.mode;
        EXPECT_EQ(OUT_TT_PRECIS, font.lfOutPrecision) << c.mode;

        EXPECT_EQ(0, erase()) << c.mode;
        EXPECT_FALSE(IsWindow(box)) << c.mode;
        EXPECT_EQ(0u, GetObjectType(handle)) << c.mode;  // the font went with the box
        EXPECT_EQ(0, exists()) << c.mode;
    }
}

TEST_F(EditDll, EraseWithoutABoxAndTwiceInARow) {
    EXPECT_EQ(0, erase());
    EXPECT_EQ(0, exists());
    Show(PassageMode);
    EXPECT_EQ(1, exists());
    EXPECT_EQ(0, erase());
    EXPECT_EQ(0, erase());
    EXPECT_EQ(nullptr, BoxWindow());
    EXPECT_EQ(1, setFocus());  // no box: still 1, nothing focused anew
}

TEST_F(EditDll, WithoutAHostWindowBothCreationExportsReturnZeroAndMakeNothing) {
    host.Close();
    const std::string file = "edit_test_nohost.txt";
    for (int mode : {0, 1, 2, 3}) {
        EXPECT_EQ(0, Show(mode)) << mode;
        EXPECT_EQ(0, display(file.c_str(), 1, 2, 30, 40, "Arial", 12, 0, mode, 1, "x", 1)) << mode;
        EXPECT_EQ(nullptr, BoxWindow()) << mode;
        EXPECT_EQ(0, exists()) << mode;
        EXPECT_EQ(0, erase()) << mode;
        EXPECT_EQ(kDesktop, SelectionColors()) << mode;
    }
    // Null strings from the runtime count as empty ones.
    EXPECT_EQ(0, displayFromVar(nullptr, 0, 0, 10, 10, nullptr, 12, 0, 0, 0, nullptr, 1));
    EXPECT_EQ(0, display(nullptr, 0, 0, 10, 10, nullptr, 12, 0, 2, 0, nullptr, 0));
}

TEST_F(EditDll, FileTextShownWithCrLfLineEndsUpToCtrlZ) {
    const struct { const char* bytes; std::size_t size; const char* shown; } cases[] = {
        {"one\ntwo\n", 8, "one\r\ntwo\r\n"},
        {"one\r\ntwo\r\n", 10, "one\r\ntwo\r\n"},
        {"before\x1A" "after", 12, "before"},
        {"a\rb", 3, "ab"},
    };
    const char* path = "edit_test_file.txt";
    for (const auto& c : cases) {
        FILE* file = std::fopen(path, "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(c.bytes, 1, c.size, file);
        std::fclose(file);
        EXPECT_EQ(0, display(path, 0, 0, 100, 200, "Arial", 12, 0, PlainMode, 0, "", 0));
        EXPECT_EQ(c.shown, WindowText(BoxWindow()));
    }
    std::remove(path);
    EXPECT_EQ(0, display("no such file.txt", 0, 0, 100, 200, "Arial", 12, 0, EssayMode, 0, "", 0));
    ASSERT_NE(nullptr, BoxWindow());
    EXPECT_EQ("", WindowText(BoxWindow()));
}

TEST_F(EditDll, SetReplaceTextAndHitNextThroughTheExports) {
    Show(EssayMode);
    EXPECT_EQ(1, setReplaceText("not for essays"));
    HostWindows::assignments.clear();
    SetFocus(host.presentation);
    hitNext();
    EXPECT_EQ((std::vector<HostRecord>{Number("MonitorEssayBox", 0),
                                       Number("EssayBoxTypeSinceNext", 0)}),
              HostWindows::assignments);
    EXPECT_EQ(BoxWindow(), GetFocus());
    erase();
    HostWindows::assignments.clear();
    hitNext();  // no box: the variables still reach the last host window found
    EXPECT_EQ((std::vector<HostRecord>{Number("MonitorEssayBox", 0),
                                       Number("EssayBoxTypeSinceNext", 0)}),
              HostWindows::assignments);
    // The essay box gone, a replace text is the next passage's: its answer 1 shows it.
    EXPECT_EQ(1, setReplaceText("next"));
    displayFromVar("|one| two", 10, 20, 200, 300, "Arial", 16, 0, PassageMode, 1, "", 0);
    EXPECT_EQ("next two", WindowText(BoxWindow())) << "the replace text after an essay box";
    EXPECT_EQ(1, erase());
}

TEST_F(EditDll, PassageWithReplaceTextShowsThePassageAlone) {
    EXPECT_EQ(0, displayFromVar("Passage words.", 0, 0, 100, 200, "Arial", 12, 0, 0, 0,
                                "a much longer replace text", 1));
    HWND box = BoxWindow();
    EXPECT_EQ("Passage words.", WindowText(box));
    DWORD start = 9, end = 9;
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(0u, end);
}

// ---- every way a box ends, in every mode ----------------------------------------------------

// A mode's box as the test makes it: its text, the answer it shows first (a passage's answer
// 3; the others have none) and the desktop's selection colours while it is up.
struct ModeCase {
    int mode;
    const char* text;
    int answer;     // what the erase gives for it
    int newAnswer;  // the same for a second box of the mode, made with answer 2
    Colors whileUp;
};
const ModeCase kModes[] = {
    {PassageMode, "|one| |two| |three|", 3, 2, kDesktop},
    {PlainMode, "plain", 0, 0, kDesktop},
    {EssayMode, "essay", 0, 0, kEssay},
    {BrowseMode, "browse", 0, 0, kEssay},
};

// Whose answer the erase after the ending gives: the box's that ended, or the box's that
// took its place.
enum Answered { kItsAnswer, kNewBoxsAnswer };
struct Ending {
    const char* what;
    void (*end)(EditDll*, const ModeCase&, HWND box);
    Answered answered;
    bool destroysRuntimeWindows = false;  // seconds under wine, for the windows made again
};

void NewBoxOfItsMode(EditDll* t, const ModeCase& m) {
    t->displayFromVar(m.text, 10, 20, 200, 300, "Arial", 16, 0, m.mode, 2, "", 0);
    EXPECT_NE(nullptr, t->BoxWindow());
    EXPECT_EQ(1, t->exists());
    EXPECT_EQ(m.whileUp, SelectionColors()) << "the new box's own colours";
}

const Ending kEndings[] = {
    {"erase", [](EditDll*, const ModeCase&, HWND) {}, kItsAnswer},
    {"a new box of its mode", [](EditDll* t, const ModeCase& m, HWND) { NewBoxOfItsMode(t, m); },
     kNewBoxsAnswer},
    // The ways its window goes without an erase: the runtime's windows take it along, or
    // someone destroys it.
    // A plain box, owned by the main window as every box is and without a procedure of ours,
    // stays up until the erase.
    {"presentation window destroyed",
     [](EditDll* t, const ModeCase& m, HWND box) {
         DestroyWindow(t->host.presentation);
         if (m.mode != PlainMode)
             t->ExpectGoneAfterNextMessage(box);
     },
     kItsAnswer, true},
    {"main window destroyed",
     [](EditDll* t, const ModeCase&, HWND box) {
         t->host.Close();
         t->ExpectGoneAfterNextMessage(box);
     },
     kItsAnswer, true},
    {"box destroyed by someone else",
     [](EditDll* t, const ModeCase&, HWND box) {
         DestroyWindow(box);
         EXPECT_EQ(0, t->exists());
     },
     kItsAnswer},
    {"box destroyed, then a new box at once",
     [](EditDll* t, const ModeCase& m, HWND box) {
         DestroyWindow(box);
         NewBoxOfItsMode(t, m);
     },
     kNewBoxsAnswer},
};

// However a box ends: the desktop has its selection colours back, the course gets the answer
// from the erase that follows, once, and nothing of the box reaches the next one (such as the
// replace text its creation stored), which is made as any other. On a slow machine (the
// emulated 32-bit guest) the runtime's windows are destroyed under a passage box only.
TEST_F(EditDll, EveryWayABoxEndsInEveryMode) {
    for (const ModeCase& m : kModes) {
        for (const Ending& ending : kEndings) {
            if (ending.destroysRuntimeWindows && m.mode != PassageMode && TestTimeScale() > 1)
                continue;
            const std::string what = std::to_string(m.mode) + ", " + ending.what;
            SCOPED_TRACE(what);
            host.Ensure();
            SetSelectionColors(kDesktopHighlight, kDesktopHighlightText);
            displayFromVar(m.text, 10, 20, 200, 300, "Arial", 16, 0, m.mode, 3, "left behind", 1);
            HWND box = BoxWindow();
            ASSERT_NE(nullptr, box) << what;
            EXPECT_EQ(m.whileUp, SelectionColors()) << what;

            ending.end(this, m, box);
            EXPECT_EQ(ending.answered == kItsAnswer ? m.answer : m.newAnswer, erase()) << what;
            EXPECT_EQ(kDesktop, SelectionColors()) << what << ": the colours";
            EXPECT_EQ(0, exists()) << what;
            EXPECT_EQ(nullptr, BoxWindow()) << what;
            EXPECT_EQ(0, erase()) << what << ": a second erase";

            host.Ensure();
            displayFromVar("|one| two", 10, 20, 200, 300, "Arial", 16, 0, PassageMode, 1, "", 0);
            EXPECT_EQ(1, exists()) << what << ": the next box";
            EXPECT_EQ("one two", WindowText(BoxWindow())) << what << ": the next box";
            EXPECT_EQ(1, erase()) << what << ": the next box";
        }
    }
}

// The runtime in the background: the desktop's colours; in front again: the essay's.
TEST_F(EditDll, EssayColoursFollowTheRuntimesActivation) {
    for (int mode : {EssayMode, BrowseMode}) {
        Show(mode);
        HWND box = BoxWindow();
        ASSERT_NE(nullptr, box) << mode;
        EXPECT_EQ(kEssay, SelectionColors()) << mode;
        SendMessageA(box, WM_ACTIVATEAPP, FALSE, 0);
        EXPECT_EQ(kDesktop, SelectionColors()) << mode << ": deactivated";
        SendMessageA(box, WM_ACTIVATEAPP, TRUE, 0);
        EXPECT_EQ(kEssay, SelectionColors()) << mode << ": activated";
        SendMessageA(box, WM_ACTIVATEAPP, FALSE, 0);
        erase();
        EXPECT_EQ(kDesktop, SelectionColors()) << mode << ": erased while deactivated";
    }
}

TEST_F(EditDll, WithLogbookLoadedTheColoursAreNeverTouched) {
    HMODULE logbook = LoadLibraryA("LOGBOOK.DLL");
    ASSERT_NE(nullptr, logbook);
    const Colors userChoice = {RGB(1, 2, 3), RGB(4, 5, 6)};
    for (int mode : {EssayMode, BrowseMode}) {
        Show(mode);
        HWND box = BoxWindow();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(kDesktop, SelectionColors());
        SendMessageA(box, WM_ACTIVATEAPP, TRUE, 0);
        EXPECT_EQ(kDesktop, SelectionColors());
        // A change made meanwhile is not undone by the box's end.
        SetSelectionColors(userChoice.highlight, userChoice.text);
        SendMessageA(box, WM_ACTIVATEAPP, FALSE, 0);
        EXPECT_EQ(userChoice, SelectionColors());
        erase();
        EXPECT_EQ(userChoice, SelectionColors());
        SetSelectionColors(kDesktopHighlight, kDesktopHighlightText);
    }
    FreeLibrary(logbook);
}

}  // namespace
