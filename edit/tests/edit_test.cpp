// The box against a stand-in of the runtime's windows: its internals (compiled in here) and
// edit.dll's exports as the runtime calls them.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "edit/box_life.h"
#include "edit/box_state.h"
#include "edit/box_teardown.h"
#include "edit/host_lookup.h"
#include "edit/monitor.h"
#include "edit/painting.h"
#include "edit/text_source.h"
#include "edit/window_proc.h"
#include "edit/tests/box_fixture.h"
#include "edit/tests/host_windows.h"
#include "frame/module.h"
#include "tests/support/ziz_window.h"

namespace {

TEST_F(Internals, HostClassNamesComeFromTheStringTableCutToFit) {
    PrepareHostLookup();  // the test program has no string table: the defaults
    EXPECT_STREQ("ZIZMainClass", Box.mainClassName.text);
    EXPECT_STREQ("ZIZ_PRS_CLASS", Box.presentationClassName.text);
    ASSERT_NE(nullptr, Box.classNameScratch.text);

    HMODULE strings = LoadLibraryA("edit_strings.dll");
    ASSERT_NE(nullptr, strings);
    ModuleInstance = strings;
    PrepareHostLookup();
    EXPECT_EQ(std::string(79, 'M'), Box.mainClassName.text);  // a 200-character name, cut
    EXPECT_STREQ("TestPresentation", Box.presentationClassName.text);
    ModuleInstance = GetModuleHandleA(nullptr);
    FreeLibrary(strings);
    ResetBoxState();
    EXPECT_EQ(nullptr, Box.mainClassName.text);
    EXPECT_EQ(nullptr, Box.classNameScratch.text);
}

TEST_F(Internals, HostLookupFindsThePresentationWindowAndKeepsIt) {
    PrepareHostLookup();
    EXPECT_EQ(host.presentation, FindHostWindow());
    EXPECT_EQ(host.presentation, FindHostWindow());  // the remembered window, still valid

    // A top-level presentation window wins over a main window's child, whichever of the two
    // the enumeration meets first: a main window only goes on record and lets it go on.
    HWND topLevel = CreateWindowA("ZIZ_PRS_CLASS", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    Box.hostWindow = nullptr;
    EXPECT_EQ(topLevel, FindHostWindow());
    DestroyWindow(topLevel);
    EXPECT_EQ(host.presentation, FindHostWindow());  // the remembered one is gone: look again

    // A main window without a presentation child is the host itself.
    DestroyWindow(host.presentation);
    EXPECT_EQ(host.main, FindHostWindow());
    host.Close();
    EXPECT_EQ(nullptr, FindHostWindow());
}

TEST_F(Internals, EnumerationCallbackMatchesByClass) {
    PrepareHostLookup();
    HWND result = nullptr;
    EXPECT_TRUE(FindZIZWindow(host.main, reinterpret_cast<LPARAM>(&result)));
    EXPECT_EQ(host.main, result);
    EXPECT_FALSE(FindZIZWindow(host.presentation, reinterpret_cast<LPARAM>(&result)));
    EXPECT_EQ(host.presentation, result);
    HWND other = GetDesktopWindow();
    result = nullptr;
    EXPECT_TRUE(FindZIZWindow(other, reinterpret_cast<LPARAM>(&result)));
    EXPECT_EQ(nullptr, result);
    ResetBoxState();  // without its buffers the callback stops at once and touches nothing
    EXPECT_FALSE(FindZIZWindow(host.main, reinterpret_cast<LPARAM>(&result)));
    EXPECT_EQ(nullptr, result);
}

TEST_F(Internals, AnotherProcesssRuntimeWindowsAreNeverTheHost) {
    // A second course running: its runtime's windows are not this box's host, whichever
    // class they have and wherever they lie.
    for (const char* className : {"ZIZ_PRS_CLASS", "ZIZMainClass"}) {
        ZizWindowProcess helper = StartZizWindow(className);
        ASSERT_NE(nullptr, helper.window) << className;
        PrepareHostLookup();
        HWND result = nullptr;
        EXPECT_TRUE(FindZIZWindow(helper.window, reinterpret_cast<LPARAM>(&result))) << className;
        EXPECT_EQ(nullptr, result) << className;
        SetWindowPos(helper.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(host.presentation, FindHostWindow()) << className;
        host.Close();
        EXPECT_EQ(nullptr, FindHostWindow()) << className;
        host.Ensure();
        StopZizWindow(&helper);
    }
}

TEST_F(Internals, PublishRoutinesAssignTheirVariablesInOrder) {
    HWND box = Make(EssayMode, "abcdefghij");
    ASSERT_NE(nullptr, box);
    SendMessageA(box, EM_SETSEL, 2, 5);
    HostWindows::assignments.clear();
    Box.dumbArrowHits = -2;

    const struct {
        const char* what;
        void (*publish)();
        std::vector<HostRecord> expected;
    } cases[] = {
        {"bad click", [] { PublishBadClick(); }, {Number("scrollBadClick", 1)}},
        {"answer", [] { PublishCurrentAnswer(3); }, {Number("currentAnswer", 3)}},
        {"activity", [] { NoteEssayActivity(1); },
         {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1)}},
        {"activity again", [] { NoteEssayActivity(1); }, {}},
        {"hit next", [] { EssayBoxHitNext(); },
         {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 0)}},
        {"activity after next", [] { NoteEssayActivity(1); },
         {Number("MonitorEssayBox", 1), Number("EssayBoxTypeSinceNext", 1)}},
        {"arrow", [] { PublishArrowKey(0x10026); },
         {Number("MonitorDumbArrowHit", -2), Number("MonitorLastKey", 38)}},
        {"selection", [] { PublishEssaySelection(Box.editWindow); },
         {Number("EssayBoxSelLow", 2), Number("EssayBoxSelHi", 5)}},
    };
    for (const auto& c : cases) {
        HostWindows::assignments.clear();
        c.publish();
        EXPECT_EQ(c.expected, HostWindows::assignments) << c.what;
        for (const HostRecord& record : HostWindows::assignments)
            EXPECT_EQ(host.presentation, record.window) << c.what;
    }
    EXPECT_EQ(box, GetFocus());  // EssayBoxHitNext handed the focus to the box
}

TEST_F(Internals, EssayKeysReportedAsOneCharacterOrTPF) {
    Make(EssayMode, "");
    const struct { int key; int reported; std::string value; } cases[] = {
        {'a', 1, "a"}, {8, 1, "\b"}, {32, 1, " "}, {127, 1, "\x7F"}, {186, 1, "\xBA"},
        {192, 1, "\xC0"}, {219, 1, "\xDB"}, {222, 1, "\xDE"}, {-2, 1, "TPF"},
        {13, 0, ""}, {31, 0, ""}, {128, 0, ""}, {185, 0, ""}, {193, 0, ""}, {200, 0, ""},
        {218, 0, ""}, {223, 0, ""}, {-1, 0, ""},
    };
    for (const auto& c : cases) {
        HostWindows::assignments.clear();
        EXPECT_EQ(c.reported, PublishEssayKey(nullptr, c.key)) << c.key;
        if (c.reported)
            EXPECT_EQ(std::vector<HostRecord>{String("EssayBoxLastKey", c.value)},
                      HostWindows::assignments) << c.key;
        else
            EXPECT_TRUE(HostWindows::assignments.empty()) << c.key;
    }
}

TEST_F(Internals, ScrollStateOfAPassageBox) {
    std::string text;
    for (int line = 1; line <= 40; ++line)
        text += "line " + std::to_string(line) + (line < 40 ? "\r\n" : "");
    HWND box = Make(PassageMode, text.c_str(), 200);
    ASSERT_NE(nullptr, box);
    Box.lineHeight = 16;
    RECT rect;
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    const int visible = (rect.bottom - rect.top) / 16;
    ASSERT_GT(visible, 2);

    auto scrollTo = [&](int firstLine) {
        const int now = static_cast<int>(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0));
        SendMessageA(box, EM_LINESCROLL, 0, firstLine - now);
        HostWindows::assignments.clear();
        PublishScrollState();
        return HostWindows::assignments;
    };
    EXPECT_EQ((std::vector<HostRecord>{String("scrollMonitor", "Beginning"),
                                       Number("scrollTopLine", 1),
                                       Number("scrollBottomLine", visible)}),
              scrollTo(0));
    EXPECT_EQ((std::vector<HostRecord>{String("scrollMonitor", "More Available"),
                                       Number("scrollTopLine", 2),
                                       Number("scrollBottomLine", visible + 1)}),
              scrollTo(1));
    const std::vector<HostRecord> atEnd = scrollTo(40);
    ASSERT_EQ(3u, atEnd.size());
    EXPECT_EQ(String("scrollMonitor", "End"), atEnd[0]);
    EXPECT_GE(std::stoi(atEnd[2].value), 40);

    Make(PassageMode, "short\r\npassage");
    HostWindows::assignments.clear();
    PublishScrollState();  // line height not yet measured: the fixed one, no division by 0
    ASSERT_EQ(3u, HostWindows::assignments.size());
    EXPECT_EQ(String("scrollMonitor", "End"), HostWindows::assignments[0]);
    EXPECT_EQ(Number("scrollTopLine", 1), HostWindows::assignments[1]);
    EXPECT_GE(std::stoi(HostWindows::assignments[2].value), 2);
}

TEST_F(Internals, ReplaceTextStoredForPassagesOnlyAndKeptForTheNextBox) {
    EXPECT_EQ(1, SetReplaceText("instead"));  // no box: the mode is a passage's
    EXPECT_EQ(1, Box.replaceArmed);
    ASSERT_NE(nullptr, Box.replaceText);
    EXPECT_STREQ("instead", static_cast<const char*>(GlobalLock(Box.replaceText)));
    GlobalUnlock(Box.replaceText);

    Make(PassageMode, "The passage text.");
    EXPECT_EQ(1, Box.replaceArmed);  // survived the creation's erase
    EXPECT_EQ("The passage text.", WindowText(Box.editWindow));  // the passage alone
    DWORD start = 0, end = 0;
    SendMessageA(Box.editWindow, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(0u, end);

    EditboxErase();
    EXPECT_EQ(0, Box.replaceArmed);
    Make(EssayMode, "essay");
    EXPECT_EQ(1, SetReplaceText("ignored"));
    EXPECT_EQ(0, Box.replaceArmed);
    EXPECT_EQ(nullptr, Box.replaceText);
    EXPECT_EQ(1, SetReplaceText(nullptr));
}

TEST_F(Internals, ACreationWithoutAWindowLeavesNothingForTheNextToOverwrite) {
    host.Close();
    HWND none = Make(EssayMode, "no host");
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(nullptr, Box.subclassProc);
    const HFONT leftFont = Box.boxFont;
    const HGLOBAL leftText = Box.passageText;
    ASSERT_NE(nullptr, leftFont);
    ASSERT_NE(nullptr, leftText);
    EXPECT_EQ(kDesktop, SelectionColors());

    host.Ensure();
    ASSERT_NE(nullptr, Make(PlainMode, "now with host"));
    EXPECT_EQ(0u, GetObjectType(leftFont));  // the first creation's font was deleted
    EXPECT_NE(leftText, Box.passageText);
}

LRESULT CALLBACK RefuseEditWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        char name[16] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (lstrcmpiA(name, "edit") == 0)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Internals, AWindowThatCannotBeCreatedLeavesColoursAndTheNextCreationAlone) {
    HHOOK hook = SetWindowsHookExA(WH_CBT, RefuseEditWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    EXPECT_EQ(nullptr, Make(BrowseMode, "refused"));
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(kDesktop, SelectionColors());
    EXPECT_EQ(nullptr, Box.subclassProc);
    EXPECT_EQ(0, EditBoxExists());
    EXPECT_NE(nullptr, Make(BrowseMode, "accepted"));
    EXPECT_EQ(kEssay, SelectionColors());
}

TEST_F(PaintingInternals, EdgeLineDrawnAtTheRightInnerEdge) {
    HWND box = Make(PlainMode, "");
    ASSERT_NE(nullptr, box);
    Pump();
    HDC dc = GetWindowDC(box);
    // The column made white first (on a 256-colour display the control's own border there
    // shows black already); the line is black.
    const int x = Box.boxWidth - 1, y = Box.boxHeight / 2;
    const RECT column = {x - 1, 0, x + 1, Box.boxHeight};
    FillRect(dc, &column, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_NE(RGB(0, 0, 0), GetPixel(dc, x, y));
    DrawBoxEdgeLine();
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, x, y));
    EXPECT_NE(RGB(0, 0, 0), GetPixel(dc, x - 1, y));
    ReleaseDC(box, dc);
    EditboxErase();
    DrawBoxEdgeLine();  // no box: nothing to draw on
}

// ---- edit.dll as the runtime calls it ---------------------------------------------------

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
    EXPECT_EQ(2u, HostWindows::assignments.size());
    EXPECT_EQ(1, setReplaceText("for the next passage"));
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

// A way a box ends, on the box's window.
struct Ending {
    const char* what;
    void (*end)(EditDll*, HWND box);
};
// The ways its window goes without an erase: the runtime's windows take it along, or someone
// destroys it.
const Ending kWindowGoesElsewhere[] = {
        {"presentation window destroyed",
         [](EditDll* t, HWND box) {
             DestroyWindow(t->host.presentation);
             t->ExpectGoneAfterNextMessage(box);
         }},
        {"main window destroyed",
         [](EditDll* t, HWND box) {
             t->host.Close();
             t->ExpectGoneAfterNextMessage(box);
         }},
        {"box destroyed by someone else",
         [](EditDll* t, HWND box) {
             DestroyWindow(box);
             EXPECT_EQ(0, t->exists());
         }},
};

// Every way an essay or browse box can end gives the desktop its own colours back.
TEST_F(EditDll, SelectionColoursComeBackWheneverAnEssayOrBrowseBoxEnds) {
    std::vector<Ending> endings = {
        {"erase", [](EditDll* t, HWND) { t->erase(); }},
        {"a new essay box, then erase",
         [](EditDll* t, HWND) {
             t->Show(EssayMode, "second");
             EXPECT_EQ(kEssay, SelectionColors());
             t->erase();
         }},
        {"a new plain box", [](EditDll* t, HWND) { t->Show(PlainMode); }},
        {"the host deactivated",
         [](EditDll*, HWND box) { SendMessageA(box, WM_ACTIVATEAPP, FALSE, 0); }},
    };
    endings.insert(endings.end(), std::begin(kWindowGoesElsewhere), std::end(kWindowGoesElsewhere));
    for (int mode : {EssayMode, BrowseMode}) {
        for (const Ending& ending : endings) {
            host.Ensure();
            SetSelectionColors(kDesktopHighlight, kDesktopHighlightText);
            Show(mode);
            HWND box = BoxWindow();
            ASSERT_NE(nullptr, box) << ending.what;
            EXPECT_EQ(kEssay, SelectionColors()) << ending.what;
            ending.end(this, box);
            EXPECT_EQ(kDesktop, SelectionColors()) << mode << ": " << ending.what;
            erase();
        }
    }
    // Reactivation puts the essay colours on again.
    Show(EssayMode);
    HWND box = BoxWindow();
    SendMessageA(box, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(kDesktop, SelectionColors());
    SendMessageA(box, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(kEssay, SelectionColors());
    erase();
    EXPECT_EQ(kDesktop, SelectionColors());
}

TEST_F(EditDll, AfterTheBoxWasDestroyedElsewhereTheNextCreationMakesABox) {
    for (int mode : {0, 1, 2, 3}) {
        Show(mode);
        HWND box = BoxWindow();
        ASSERT_NE(nullptr, box);
        DestroyWindow(box);
        EXPECT_EQ(0, exists()) << mode;
        EXPECT_EQ(0, erase()) << mode;
        Show(mode);
        EXPECT_NE(nullptr, BoxWindow()) << mode;
        EXPECT_EQ(1, exists()) << mode;
        erase();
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

// The course reads the examinee's answer from the erase, also when the runtime's window took
// the box along: once, and a new box does not take it over.
TEST_F(EditDll, TheAnswerOfABoxThatWentWithoutAnEraseComesWithTheNextErase) {
    const char* passage = "|one| |two| |three| |four|";
    for (const Ending& ending : kWindowGoesElsewhere) {
        host.Ensure();
        displayFromVar(passage, 10, 20, 200, 300, "Arial", 16, 0, PassageMode, 3, "", 0);
        HWND box = BoxWindow();
        ASSERT_NE(nullptr, box) << ending.what;
        ending.end(this, box);
        EXPECT_EQ(3, erase()) << ending.what;
        EXPECT_EQ(0, erase()) << ending.what << ": a second erase";
    }
    // Taken along, then a new box: its erase gives its own answer.
    host.Ensure();
    displayFromVar(passage, 10, 20, 200, 300, "Arial", 16, 0, PassageMode, 2, "", 0);
    DestroyWindow(BoxWindow());
    displayFromVar(passage, 10, 20, 200, 300, "Arial", 16, 0, PassageMode, 0, "", 0);
    EXPECT_EQ(1, exists());
    EXPECT_EQ(0, erase());
}

// A plain box has no procedure of ours to see the runtime's window take it along: the next
// erase releases what it left, so that nothing of it reaches the next box, such as the
// replace text its creation stored.
TEST_F(EditDll, APlainBoxTakenAlongLeavesNothingToTheNextBox) {
    host.Ensure();
    displayFromVar("plain", 10, 20, 200, 300, "Arial", 16, 0, PlainMode, 0, "", 1);
    HWND box = BoxWindow();
    ASSERT_NE(nullptr, box);
    host.Close();
    EXPECT_FALSE(IsWindow(box));
    host.Ensure();
    displayFromVar("|one| two", 10, 20, 200, 300, "Arial", 16, 0, PassageMode, 1, "", 0);
    EXPECT_EQ("one two", WindowText(BoxWindow()));
    EXPECT_EQ(1, erase());
}

TEST_F(EditDll, DestroyingTheHostWindowRemovesTheBoxOnItsNextMessage) {
    Show(PassageMode);
    HWND box = BoxWindow();
    ASSERT_NE(nullptr, box);
    DestroyWindow(host.presentation);
    ExpectGoneAfterNextMessage(box);
    EXPECT_EQ(0, erase());
}

}  // namespace
