// sysprobe.dll as the runtime sees it: loaded by path, called through its exports, its
// answers compared with what the platform itself reports.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include "host/call_export.h"
#include "tests/support/import_shim.h"

namespace {

using Query = LONG(WINAPI*)();
using WindowQuery = LONG(WINAPI*)(HWND);

class Sysprobe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module = LoadLibraryA("sysprobe.dll");
        if (module)
            ShimGlobalHeap(module);
    }
    static void TearDownTestSuite() { FreeLibrary(module); }
    void SetUp() override { ASSERT_NE(nullptr, module) << "sysprobe.dll did not load"; }

    static LONG Call(const char* name) {
        auto query = reinterpret_cast<Query>(GetProcAddress(module, name));
        EXPECT_NE(nullptr, query) << name;
        return query ? query() : -12345;
    }
    static LONG IsPackaged(HWND window) {
        auto query = reinterpret_cast<WindowQuery>(GetProcAddress(module, "isPackaged"));
        EXPECT_NE(nullptr, query);
        return query ? query(window) : -12345;
    }
    static HMODULE module;
};
HMODULE Sysprobe::module;

// The answers on the machines that run these tests (wine here, the 32-bit guest, Windows):
// each is written as the value it must have, with what the platform itself says beside it.
TEST_F(Sysprobe, AnswersOnATestMachine) {
    // The count of wave output devices as the platform gives it; far below the 16 bits the
    // answer keeps, so it is the count itself.
    const UINT devices = waveOutGetNumDevs();
    ASSERT_LT(devices, 0x10000u);
    EXPECT_EQ(static_cast<LONG>(devices), Call("Sysprobe"));

    // Every Windows these tests run on, and wine, is of the NT family.
    EXPECT_EQ(2, Call("isThisWindows95")) << "version word " << std::hex << GetVersion();
    EXPECT_EQ(1, Call("areWe32Bit"));

    // A Pentium or later: 586 for 32-bit code, 8664 (x64) for the 64-bit twin.
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    EXPECT_EQ(5, Call("getProcessor")) << "processor type " << info.dwProcessorType;

    // Up to 2 GiB the memory in bytes; from 2 GiB on (this build machine, the guest's 4 GiB)
    // the largest positive 32-bit value, never a count wrapped past it.
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    const DWORDLONG twoGiB = 2ull << 30;
    const LONG expected = status.ullTotalPhys >= twoGiB ? 0x7FFFFFFF
                                                        : static_cast<LONG>(status.ullTotalPhys);
    EXPECT_EQ(expected, Call("getPhysMemSize")) << "total physical memory " << status.ullTotalPhys;
}

HWND MakeWindow(const char* className, HINSTANCE owner) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = owner;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                         owner, nullptr);
}

TEST_F(Sysprobe, IsPackagedOnlyForTheRuntimesMainWindowClass) {
    HWND main = MakeWindow("ZIZMainClass", GetModuleHandleA(nullptr));
    HWND presentation = MakeWindow("ZIZ_PRS_CLASS", GetModuleHandleA(nullptr));
    // Class names are unique per module regardless of case, so the other spelling is
    // registered for another module.
    HWND otherCase = MakeWindow("zizmainclass", module);
    HWND destroyed = MakeWindow("ZIZMainClass", GetModuleHandleA(nullptr));
    ASSERT_TRUE(main && presentation && otherCase && destroyed);
    char name[64];
    GetClassNameA(otherCase, name, sizeof name);
    ASSERT_STREQ("zizmainclass", name);
    DestroyWindow(destroyed);

    const struct { HWND window; LONG expected; const char* what; } cases[] = {
        {main, 1, "main window"},
        {presentation, 0, "presentation window"},
        {otherCase, 0, "other letter case"},
        {destroyed, 0, "destroyed window"},
        {nullptr, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, IsPackaged(c.window)) << c.what;

    // Every export with each block it asks for refused: a class that cannot be read is no
    // main window, the other answers need no block, and nothing is kept.
    const char* queries[] = {"Sysprobe", "isThisWindows95", "areWe32Bit", "getProcessor",
                             "getPhysMemSize"};
    for (const char* query : queries)
        EXPECT_EQ(0, WalkRefusals([&] { Call(query); }, [](int) {})) << query;
    const int made = WalkRefusals([&] { EXPECT_EQ(RefusedOne() ? 0 : 1, IsPackaged(main)); },
                                  [](int refused) {
                                      EXPECT_EQ(0u, LiveBlocks()) << "refused at " << refused;
                                      EXPECT_HEAP_SHIM_CLEAN("isPackaged");
                                  });
    EXPECT_EQ(1, made);

    DestroyWindow(main);
    DestroyWindow(presentation);
    DestroyWindow(otherCase);
}

#if !defined(_WIN64)
// Called as the 32-bit runtime calls them, each export must take its own arguments off the
// stack.
TEST_F(Sysprobe, EveryExportPopsExactlyItsArguments) {
    HWND window = MakeWindow("SysprobePopTest", GetModuleHandleA(nullptr));
    const std::intptr_t windowArg = reinterpret_cast<std::intptr_t>(window);
    const struct { const char* name; int count; } exports[] = {
        {"Sysprobe", 0}, {"isThisWindows95", 0}, {"areWe32Bit", 0},
        {"getProcessor", 0}, {"getPhysMemSize", 0}, {"isPackaged", 1},
    };
    int popped = -1;
    for (const auto& e : exports) {
        FARPROC function = GetProcAddress(module, e.name);
        ASSERT_NE(nullptr, function) << e.name;
        CallExport(reinterpret_cast<void*>(function), &windowArg, e.count, &popped);
        EXPECT_EQ(4 * e.count, popped) << e.name;
    }
    EXPECT_EQ(1, CallExport(reinterpret_cast<void*>(GetProcAddress(module, "areWe32Bit")), nullptr, 0, &popped));
    DestroyWindow(window);
}
#endif

}  // namespace
