// The box's internals (compiled in here) against a stand-in of the runtime's windows: the
// host lookup, the publish routines, the scroll state, the replace text and creations that
// make no window. edit.dll's exports as the runtime calls them: edit_dll_test.cpp.
#include <gtest/gtest.h>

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

    // Erased, the essay box leaves the passage's mode behind: a replace text is stored again,
    // for the next passage.
    EditboxErase();
    EXPECT_EQ(PassageMode, Box.mode);
    EXPECT_EQ(1, SetReplaceText("again"));
    EXPECT_EQ(1, Box.replaceArmed) << "a replace text after an essay box was refused";
    ASSERT_NE(nullptr, Box.replaceText);
    EXPECT_STREQ("again", static_cast<const char*>(GlobalLock(Box.replaceText)));
    GlobalUnlock(Box.replaceText);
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

}  // namespace
