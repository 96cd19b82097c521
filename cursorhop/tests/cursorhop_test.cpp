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
        DestroyWindows();
        StopZizWindow(&helper);
        EXPECT_EQ(0u, LiveBlocks());
        EXPECT_EQ(0, namelessRequests);
        EXPECT_HEAP_SHIM_CLEAN("cursorhop");
    }
    void DestroyWindows() {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            DestroyWindow(*it);
        windows.clear();
        origins.clear();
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

// A window of this thread for a lookup case: its class, the origin it answers, and its
// parent (a number in the case's list, or kTopLevel).
struct WindowSpec {
    const char* className;
    POINT origin;
    int parent;
};
constexpr int kTopLevel = -1;
// Where the focus is and who is asked: a number in the case's list, or one of these.
constexpr int kNobody = -1;
constexpr int kFirstMainWindowEnumerated = -2;

const std::string kLongClassName(255, 'h');  // cut to fit the scratch block, found nowhere

struct LookupCase {
    const char* what;
    std::vector<WindowSpec> windows;
    int focus;                      // or kNobody
    const char* otherProcessClass;  // a top-level window of another process, above ours
    int asked;                      // the window asked for "WindowTop", then "WindowLeft"
    POINT pointer;                  // where MoveMouse(10, 20) puts the pointer
};

// Which window MoveMouse asks for the presentation origin: the focused presentation, a
// top-level window of the focus's class of this process, else the thread's first main window.
const LookupCase kLookups[] = {
    {"focus on the presentation window",
     {{"ZIZMainClass", {300, 200}, kTopLevel}, {"ZIZ_PRS_CLASS", {100, 50}, 0}}, 1, nullptr, 1,
     {110, 70}},
    {"focus on the main window", {{"ZIZMainClass", {300, 200}, kTopLevel}}, 0, nullptr, 0,
     {310, 220}},
    {"focus on a child of a class no top-level window has",
     {{"HopPlain", {1, 1}, kTopLevel}, {"ZIZMainClass", {300, 200}, kTopLevel},
      {"ZIZ_PRS_CLASS", {100, 50}, 1}, {"HopEdit", {5, 5}, 1}},
     3, nullptr, 1, {310, 220}},
    {"focus on a child whose class name fills the scratch block",
     {{"ZIZMainClass", {300, 200}, kTopLevel}, {kLongClassName.c_str(), {6, 6}, 0}}, 1, nullptr,
     0, {310, 220}},
    {"several main windows: the first the enumeration meets",
     {{"ZIZMainClass", {300, 200}, kTopLevel}, {"ZIZMainClass", {400, 100}, kTopLevel},
      {"ZIZMainClass", {500, 0}, kTopLevel}, {"HopPlain", {1, 1}, kTopLevel},
      {"HopEdit", {5, 5}, 0}},
     4, nullptr, kFirstMainWindowEnumerated, {}},
    {"no focus and no main window: the point itself", {{"HopPlain", {1, 1}, kTopLevel}}, kNobody,
     nullptr, kNobody, {10, 20}},
    {"only another process's main window", {}, kNobody, "ZIZMainClass", kNobody, {10, 20}},
    {"another process's main window above ours", {{"ZIZMainClass", {300, 200}, kTopLevel}}, 0,
     "ZIZMainClass", 0, {310, 220}},
    {"the focus's class on another process's top-level window",
     {{"ZIZMainClass", {300, 200}, kTopLevel}, {"HopEdit", {5, 5}, 0}}, 1, "HopEdit", 0,
     {310, 220}},
};

TEST_F(Cursorhop, TheWindowAskedForTheOrigin) {
    std::string helperClass;
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.what);
        // Another process's window, started anew only when its class changes.
        const std::string otherClass = c.otherProcessClass ? c.otherProcessClass : "";
        if (otherClass != helperClass) {
            StopZizWindow(&helper);
            helperClass = otherClass;
            if (!otherClass.empty()) {
                helper = StartZizWindow(c.otherProcessClass);
                ASSERT_NE(nullptr, helper.window);
            }
        }
        std::vector<HWND> made;
        for (const WindowSpec& w : c.windows)
            made.push_back(Make(w.className, w.origin, w.parent == kTopLevel ? nullptr : made[w.parent]));
        if (helper.window) {
            SetWindowPos(helper.window, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            EXPECT_EQ(helper.window, FindWindowA(c.otherProcessClass, nullptr))
                << "the other process's window is not the first of its class";
        }
        SetFocus(c.focus == kNobody ? nullptr : made[c.focus]);
        ASSERT_EQ(c.focus == kNobody ? nullptr : made[c.focus], GetFocus());

        HWND expectedAsked = c.asked >= 0 ? made[c.asked] : nullptr;
        POINT expectedPointer = c.pointer;
        if (c.asked == kFirstMainWindowEnumerated) {
            EnumThreadWindows(GetCurrentThreadId(), FirstMainWindow,
                              reinterpret_cast<LPARAM>(&expectedAsked));
            ASSERT_NE(nullptr, expectedAsked);
            expectedPointer = {10 + origins[expectedAsked].x, 20 + origins[expectedAsked].y};
        }
        const POINT pointer = Move();
        EXPECT_POINT(expectedPointer.x, expectedPointer.y, pointer);
        const std::vector<HWND> expectedAsks =
            expectedAsked ? std::vector<HWND>{expectedAsked, expectedAsked} : std::vector<HWND>{};
        EXPECT_EQ(expectedAsks, asked) << "the windows asked, in order";
        if (helper.window) {
            EXPECT_EQ(0, SendMessageA(helper.window, ZIZWINDOW_COUNT_ASKS, 0, 0))
                << "the other process's window was asked";
        }
        ExpectNoBlockKept();
        EXPECT_EQ(0u, LiveBlocks());
        EXPECT_EQ(0, namelessRequests);
        EXPECT_HEAP_SHIM_CLEAN(c.what);
        DestroyWindows();
    }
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

}  // namespace
