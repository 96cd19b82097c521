// cursorhop.dll as the runtime sees it: loaded by path, MoveMouse called with host windows of
// this thread (and of a second process) answering the origin variables.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "frame/host_protocol.h"
#include "tests/support/import_shim.h"
#include "tests/support/test_window.h"
#include "tests/support/ziz_window.h"

namespace {

// Each host window answers "WindowLeft" and "WindowTop" with its own origin and notes who
// was asked.
std::map<HWND, POINT> origins;
std::vector<HWND> asked;
int namelessRequests = 0;  // requests sent without their name block

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HOSTMSG_GETVAR) {
        auto* request = reinterpret_cast<HostVarRequest*>(lParam);
        asked.push_back(window);
        if (!request->name) {
            ++namelessRequests;
            return 0;
        }
        const POINT origin = origins[window];
        const std::string name = request->name;
        if (name == "WindowLeft")
            request->value = origin.x;
        else if (name == "WindowTop")
            request->value = origin.y;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

using MoveMouseCall = LONG(WINAPI*)(LONG, LONG);

class Cursorhop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module = LoadLibraryA("cursorhop.dll");
        shimmed = module && ShimGlobalHeap(module);
    }
    static void TearDownTestSuite() { FreeLibrary(module); }
    void SetUp() override {
        ASSERT_NE(nullptr, module) << "cursorhop.dll did not load";
        ASSERT_TRUE(shimmed) << "cursorhop.dll imports no GlobalAlloc/GlobalFree";
        ResetHeapShim();
        namelessRequests = 0;
        moveMouse = reinterpret_cast<MoveMouseCall>(GetProcAddress(module, "MoveMouse"));
        ASSERT_NE(nullptr, moveMouse);
        origins.clear();
        asked.clear();
    }
    void TearDown() override {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            DestroyWindow(*it);
        StopZizWindow(&helper);
        EXPECT_EQ(0u, LiveBlocks());
        EXPECT_EQ(0, namelessRequests);
        EXPECT_HEAP_SHIM_CLEAN("cursorhop");
    }
    HWND Make(const char* className, POINT origin, HWND parent = nullptr) {
        HWND window = MakeTestWindow(className, HostWindowProc, parent);
        EXPECT_NE(nullptr, window) << className;
        origins[window] = origin;
        windows.push_back(window);
        return window;
    }
    // MoveMouse(10, 20): where the pointer went, and which windows were asked.
    POINT Move() {
        asked.clear();
        EXPECT_EQ(1, moveMouse(10, 20));
        POINT pointer = {-1, -1};
        GetCursorPos(&pointer);
        return pointer;
    }

    // Moves along the same path take blocks and give every one back.
    void ExpectNoBlockKept() {
        ResetHeapShim();
        EXPECT_EQ(0, BlocksKeptOver(3, [&](int) { moveMouse(10, 20); })) << "scratch blocks are kept";
        EXPECT_GT(heap_shim::state().allocations, 0) << "the shim saw no block";
    }

    static HMODULE module;
    static bool shimmed;
    MoveMouseCall moveMouse = nullptr;
    std::vector<HWND> windows;
    ZizWindowProcess helper = {};
};
HMODULE Cursorhop::module;
bool Cursorhop::shimmed;

BOOL CALLBACK FirstMainWindow(HWND window, LPARAM found) {
    char name[32];
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "ZIZMainClass")
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

#define EXPECT_POINT(x_, y_, point) \
    do {                            \
        EXPECT_EQ(x_, (point).x);   \
        EXPECT_EQ(y_, (point).y);   \
    } while (0)

TEST_F(Cursorhop, FocusedPresentationAnswersTopThenLeft) {
    HWND main = Make("ZIZMainClass", {300, 200});
    HWND presentation = Make("ZIZ_PRS_CLASS", {100, 50}, main);
    SetFocus(presentation);
    ASSERT_EQ(presentation, GetFocus());
    EXPECT_POINT(110, 70, Move());
    EXPECT_EQ((std::vector<HWND>{presentation, presentation}), asked);
    ExpectNoBlockKept();
}

TEST_F(Cursorhop, FocusOnTheMainWindowAsksIt) {
    HWND main = Make("ZIZMainClass", {300, 200});
    SetFocus(main);
    ASSERT_EQ(main, GetFocus());
    EXPECT_POINT(310, 220, Move());
    EXPECT_EQ((std::vector<HWND>{main, main}), asked);
    ExpectNoBlockKept();
}

TEST_F(Cursorhop, FocusOnAChildOfAnotherClassGoesThroughTheThreadsMainWindow) {
    Make("HopPlain", {1, 1});
    HWND main = Make("ZIZMainClass", {300, 200});
    Make("ZIZ_PRS_CLASS", {100, 50}, main);
    HWND edit = Make("HopEdit", {5, 5}, main);
    const std::string hugeName(255, 'h');  // cut to fit the scratch block, found nowhere
    HWND huge = Make(hugeName.c_str(), {6, 6}, main);
    for (HWND focus : {edit, huge}) {
        SetFocus(focus);
        ASSERT_EQ(focus, GetFocus());
        EXPECT_POINT(310, 220, Move());
        EXPECT_EQ((std::vector<HWND>{main, main}), asked);
    }
}

TEST_F(Cursorhop, SeveralMainWindowsTheFirstEnumeratedIsAskedAndNoBlockIsKept) {
    HWND mains[3] = {Make("ZIZMainClass", {300, 200}), Make("ZIZMainClass", {400, 100}),
                     Make("ZIZMainClass", {500, 0})};
    Make("HopPlain", {1, 1});
    HWND edit = Make("HopEdit", {5, 5}, mains[0]);
    SetFocus(edit);
    HWND first = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FirstMainWindow, reinterpret_cast<LPARAM>(&first));
    ASSERT_NE(nullptr, first);
    const POINT origin = origins[first];
    EXPECT_POINT(10 + origin.x, 20 + origin.y, Move());
    EXPECT_EQ((std::vector<HWND>{first, first}), asked);

    ExpectNoBlockKept();
}

// Each block MoveMouse asks for (the focus class, the two origin names), refused in turn:
// it still answers 1 and moves the pointer, with the origin's unread parts as 0, asks
// nothing without its name block and keeps nothing.
TEST_F(Cursorhop, EveryRefusedBlockStillMovesAndKeepsNothing) {
    HWND main = Make("ZIZMainClass", {300, 200});
    HWND edit = Make("HopEdit", {5, 5}, main);
    // The focus on a child of another class: the thread's windows' classes are read too.
    const struct { HWND focus; int blocks; } cases[] = {{main, 3}, {edit, -1}};
    for (const auto& c : cases) {
        SetFocus(c.focus);
        const int made = WalkRefusals(
            [&] {
                const POINT p = Move();
                // The class read refused: no host, the point itself; a name refused: that
                // coordinate's origin reads 0.
                EXPECT_TRUE((p.x == 10 || p.x == 310) && (p.y == 20 || p.y == 220))
                    << p.x << "," << p.y;
                if (!RefusedOne()) {
                    EXPECT_EQ(310, p.x);
                }
            },
            [&](int refused) {
                EXPECT_EQ(0u, LiveBlocks()) << "refused at " << refused;
                EXPECT_EQ(0, namelessRequests);
                EXPECT_HEAP_SHIM_CLEAN("MoveMouse");
            });
        if (c.blocks >= 0)
            EXPECT_EQ(c.blocks, made);
        else
            EXPECT_GT(made, 3);
    }
}

TEST_F(Cursorhop, NoHostWindowPutsThePointerOnThePointItself) {
    Make("HopPlain", {1, 1});
    SetFocus(nullptr);
    EXPECT_POINT(10, 20, Move());
    EXPECT_TRUE(asked.empty());
    ExpectNoBlockKept();
}

TEST_F(Cursorhop, AnotherProcessesWindowIsNeverAsked) {
    helper = StartZizWindow("ZIZMainClass");
    ASSERT_NE(nullptr, helper.window);
    // Alone: the other process's main window is passed over.
    SetFocus(nullptr);
    EXPECT_POINT(10, 20, Move());

    // The other process's window lies above ours: FindWindow names it first.
    HWND main = Make("ZIZMainClass", {300, 200});
    SetWindowPos(helper.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetFocus(main);
    EXPECT_EQ(helper.window, FindWindowA("ZIZMainClass", nullptr));
    EXPECT_POINT(310, 220, Move());
    EXPECT_EQ((std::vector<HWND>{main, main}), asked);
    EXPECT_EQ(0, SendMessageA(helper.window, ZIZWINDOW_COUNT_ASKS, 0, 0));
}

TEST_F(Cursorhop, FocusClassSharedWithAnotherProcessesTopLevelWindow) {
    helper = StartZizWindow("HopEdit");
    ASSERT_NE(nullptr, helper.window);
    HWND main = Make("ZIZMainClass", {300, 200});
    HWND edit = Make("HopEdit", {5, 5}, main);
    SetFocus(edit);
    EXPECT_EQ(helper.window, FindWindowA("HopEdit", nullptr));
    EXPECT_POINT(310, 220, Move());
    EXPECT_EQ((std::vector<HWND>{main, main}), asked);
    EXPECT_EQ(0, SendMessageA(helper.window, ZIZWINDOW_COUNT_ASKS, 0, 0));
}

}  // namespace
