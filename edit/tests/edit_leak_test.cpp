// A thousand boxes made and erased leave the process as they found it. What is counted:
// - global-heap blocks, GDI objects and device contexts that edit.dll itself takes: shims in
//   its import table (tests/support/import_shim.h for the global heap, with guard bytes
//   behind every block) track every handle GlobalAlloc/GlobalReAlloc, the gdi32 Create*
//   functions and GetDC/GetWindowDC give it, and every one GlobalFree, DeleteObject and
//   ReleaseDC take back;
// - the windows of this thread, by enumeration;
// - GetGuiResources' GDI and USER counts, which are meaningful on Windows (wine answers 0).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "edit/tests/host_windows.h"
#include "tests/support/import_shim.h"
#include "tests/support/patience.h"

namespace {

std::set<HGDIOBJ> liveObjects;
std::set<HDC> liveContexts;
int failedFrees = 0;

template <typename Handle>
Handle Track(std::set<Handle>& live, Handle handle) {
    if (handle)
        live.insert(handle);
    return handle;
}
template <typename Handle>
void Untrack(std::set<Handle>& live, Handle handle) {
    if (live.erase(handle) == 0)
        ++failedFrees;  // never given to the DLL, or given back twice
}

HFONT WINAPI CountingCreateFontA(int h, int w, int e, int o, int weight, DWORD i, DWORD u, DWORD s,
                                 DWORD cs, DWORD op, DWORD cp, DWORD q, DWORD pf, LPCSTR face) {
    return static_cast<HFONT>(Track<HGDIOBJ>(
        liveObjects, CreateFontA(h, w, e, o, weight, i, u, s, cs, op, cp, q, pf, face)));
}
HPEN WINAPI CountingCreatePen(int style, int width, COLORREF color) {
    return static_cast<HPEN>(Track<HGDIOBJ>(liveObjects, CreatePen(style, width, color)));
}
HRGN WINAPI CountingCreateRectRgn(int l, int t, int r, int b) {
    return static_cast<HRGN>(Track<HGDIOBJ>(liveObjects, CreateRectRgn(l, t, r, b)));
}
HRGN WINAPI CountingCreateRectRgnIndirect(const RECT* rect) {
    return static_cast<HRGN>(Track<HGDIOBJ>(liveObjects, CreateRectRgnIndirect(rect)));
}
HBRUSH WINAPI CountingCreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(Track<HGDIOBJ>(liveObjects, CreateSolidBrush(color)));
}
HPALETTE WINAPI CountingCreatePalette(const LOGPALETTE* palette) {
    return static_cast<HPALETTE>(Track<HGDIOBJ>(liveObjects, CreatePalette(palette)));
}
BOOL WINAPI CountingDeleteObject(HGDIOBJ object) {
    Untrack(liveObjects, object);
    return DeleteObject(object);
}
HDC WINAPI CountingGetDC(HWND window) {
    return Track(liveContexts, GetDC(window));
}
HDC WINAPI CountingGetWindowDC(HWND window) {
    return Track(liveContexts, GetWindowDC(window));
}
int WINAPI CountingReleaseDC(HWND window, HDC dc) {
    Untrack(liveContexts, dc);
    return ReleaseDC(window, dc);
}

using Display = LONG(WINAPI*)(const char*, LONG, LONG, LONG, LONG, const char*, LONG, LONG, LONG,
                              LONG, const char*, LONG);
using Query = LONG(WINAPI*)();

BOOL CALLBACK CountChild(HWND, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}
BOOL CALLBACK CountTopLevel(HWND window, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    EnumChildWindows(window, CountChild, counter);
    return TRUE;
}
int CountThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct Usage {
    DWORD gdi, user;
    int windows;
    std::size_t blocks, objects, contexts;
};
Usage Measure() {
    Pump();
    return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), CountThreadWindows(),
            LiveBlocks(), liveObjects.size(), liveContexts.size()};
}

void Shim(HMODULE module) {
    const struct { const char* dll; const char* name; void* replacement; bool required; } shims[] = {
        {"gdi32.dll", "CreateFontA", reinterpret_cast<void*>(CountingCreateFontA), true},
        {"gdi32.dll", "CreatePen", reinterpret_cast<void*>(CountingCreatePen), true},
        {"gdi32.dll", "CreateRectRgn", reinterpret_cast<void*>(CountingCreateRectRgn), false},
        {"gdi32.dll", "CreateRectRgnIndirect", reinterpret_cast<void*>(CountingCreateRectRgnIndirect), false},
        {"gdi32.dll", "CreateSolidBrush", reinterpret_cast<void*>(CountingCreateSolidBrush), false},
        {"gdi32.dll", "CreatePalette", reinterpret_cast<void*>(CountingCreatePalette), false},
        {"gdi32.dll", "DeleteObject", reinterpret_cast<void*>(CountingDeleteObject), true},
        {"user32.dll", "GetDC", reinterpret_cast<void*>(CountingGetDC), false},
        {"user32.dll", "GetWindowDC", reinterpret_cast<void*>(CountingGetWindowDC), false},
        {"user32.dll", "ReleaseDC", reinterpret_cast<void*>(CountingReleaseDC), false},
    };
    EXPECT_TRUE(ShimGlobalHeap(module));
    ResetHeapShim();
    for (const auto& shim : shims)
        EXPECT_TRUE(PatchImport(module, shim.dll, shim.name, shim.replacement) || !shim.required)
            << shim.name;
}

TEST(EditLeaks, AThousandBoxesInAllModesLeaveNothingBehind) {
    const int elements[2] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF desktop[2] = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};

    HMODULE module = LoadLibraryA("edit.dll");
    ASSERT_NE(nullptr, module);
    Shim(module);
    auto fromVar = reinterpret_cast<Display>(GetProcAddress(module, "EditboxDisplayfromVar"));
    auto fromFile = reinterpret_cast<Display>(GetProcAddress(module, "EditboxDisplay"));
    auto erase = reinterpret_cast<Query>(GetProcAddress(module, "EditboxErase"));
    ASSERT_TRUE(fromVar && fromFile && erase);

    const char* path = "edit_leak_test.txt";
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("A text file\nwith a few\nlines.\n", file);
    std::fclose(file);

    HostWindows host;
    host.Open();
    int counted = 0;  // creations during which the shims saw a font held
    auto cycle = [&](int i) {
        const int mode = i % 4;
        if (i % 3 == 0)
            fromFile(path, 5, 5, 150, 250, "Arial", 14, i & 1, mode, 0, "replace", i % 2);
        else
            fromVar("Some passage text\r\nover two lines.", 5, 5, 150, 250, "Arial", 14, i & 1,
                    mode, 1, "replace", i % 2);
        counted += liveObjects.empty() ? 0 : 1;
        // Every other box is replaced by the next creation rather than erased.
        if (i % 2 == 0)
            erase();
    };
    for (int i = 0; i < 8; ++i)  // the system's own first-use allocations happen here
        cycle(i);
    erase();
    const Usage before = Measure();
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    erase();
    const Usage after = Measure();

    EXPECT_EQ(before.gdi, after.gdi);
    EXPECT_EQ(before.user, after.user);
    EXPECT_EQ(before.windows, after.windows);
    // With no box up the DLL holds no block, object or context at all.
    EXPECT_EQ(0u, after.blocks);
    EXPECT_EQ(0u, after.objects);
    EXPECT_EQ(0u, after.contexts);
    EXPECT_EQ(0, failedFrees);
    EXPECT_EQ(0, heap_shim::state().badFrees);
    EXPECT_EQ(0, heap_shim::state().overruns) << "a block of " << heap_shim::state().overrunSize
                                              << " bytes was written past its end";
    EXPECT_GT(counted, 0) << "the shims saw nothing";

    host.Close();
    std::remove(path);
    SetSysColors(2, elements, desktop);
}

// Message boxes edit.dll puts up (a refused replace text warns), recorded and answered
// at once so that no walk waits for a click.
std::vector<std::string> messageBoxes;
int WINAPI RecordingMessageBoxA(HWND, LPCSTR text, LPCSTR, UINT) {
    messageBoxes.push_back(text ? text : "");
    return IDOK;
}

using StringCall = HGLOBAL(WINAPI*)();
using TextCall = LONG(WINAPI*)(const char*);
using TextStringCall = HGLOBAL(WINAPI*)(const char*);
using NumberCall = void(WINAPI*)(LONG);
using PairCall = void(WINAPI*)(LONG, LONG);
using Plain = void(WINAPI*)();

// Every export, in every box state, with the 1st, 2nd, ... block it asks for refused: no
// crash, no block written past its end, nothing kept that the state does not keep, string
// results only as whole blocks, and a box that the next erase takes down.
TEST(EditRefusals, EveryExportInEveryBoxStateEndsSafely) {
    HMODULE module = LoadLibraryA("edit.dll");
    ASSERT_NE(nullptr, module);
    ASSERT_TRUE(ShimGlobalHeap(module));
    PatchImport(module, "user32.dll", "MessageBoxA", reinterpret_cast<void*>(RecordingMessageBoxA));
    auto get = [&](const char* name) { return GetProcAddress(module, name); };
    auto fromVar = reinterpret_cast<Display>(get("EditboxDisplayfromVar"));
    auto fromFile = reinterpret_cast<Display>(get("EditboxDisplay"));
    auto erase = reinterpret_cast<Query>(get("EditboxErase"));
    auto exists = reinterpret_cast<Query>(get("EditBoxExists"));
    auto paste = reinterpret_cast<TextCall>(get("EditboxPaste"));
    auto setReplace = reinterpret_cast<TextCall>(get("SetReplaceText"));
    auto setSel = reinterpret_cast<PairCall>(get("EssayBoxSetSel"));
    ASSERT_TRUE(fromVar && fromFile && erase && exists && paste && setReplace && setSel);

    const char* path = "edit_refusal_test.txt";
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("Text from a file\nover two lines.\n", file);
    std::fclose(file);
    HostWindows host;
    host.Open();

    // What a string result holds, given back through the shim.
    auto take = [](HGLOBAL result) {
        std::string text;
        if (result) {
            if (const char* at = static_cast<const char*>(GlobalLock(result)))
                text = at;
            GlobalUnlock(result);
            EXPECT_TRUE(TakeBackBlock(result)) << "a result the DLL never allocated";
        }
        return text;
    };
    int state = -1;  // -1: no box; else the mode of the box up
    auto show = [&](int mode) {
        return fromVar("Some passage text\r\nover two lines.", 5, 5, 150, 250, "Arial", 14, 0,
                       mode, 0, "", 0);
    };
    bool keepsReplaceText = false;  // a replace text stored with no box up stays for the next
    const struct {
        const char* name;
        std::function<void()> run;
    } exports[] = {
        {"EditboxDisplayfromVar", [&] { show(state < 0 ? 0 : state); }},
        {"EditboxDisplay", [&] {
             fromFile(path, 5, 5, 150, 250, "Arial", 14, 1, state < 0 ? 2 : state, 0, "r", 1);
         }},
        {"EditboxErase", [&] { erase(); }},
        {"EditBoxExists", [&] {
             // Refused, the box's class cannot be read: no box, as for a window gone.
             EXPECT_EQ(state >= 0 && !RefusedOne() ? 1 : 0, exists());
         }},
        {"EditBoxSetFocus", [&] { reinterpret_cast<Query>(get("EditBoxSetFocus"))(); }},
        {"EditboxCut", [&] { take(reinterpret_cast<StringCall>(get("EditboxCut"))()); }},
        {"EditboxCopy", [&] { take(reinterpret_cast<StringCall>(get("EditboxCopy"))()); }},
        {"EditboxPaste", [&] { paste("pasted"); }},
        {"EditboxClear", [&] { reinterpret_cast<Query>(get("EditboxClear"))(); }},
        {"EditboxUndo", [&] { reinterpret_cast<Query>(get("EditboxUndo"))(); }},
        {"EditboxGetText", [&] {
             HGLOBAL text = reinterpret_cast<TextStringCall>(get("EditboxGetText"))("");
             // One block, refused: no text at all.
             EXPECT_EQ(state < 0 || RefusedOne(), text == nullptr);
             take(text);
         }},
        {"SetReplaceText", [&] {
             setReplace("first");
             setReplace("second");  // the first is freed, not lost
             keepsReplaceText = state < 0 && !RefusedOne();
         }},
        {"EssayBoxHitNext", [&] { reinterpret_cast<Plain>(get("EssayBoxHitNext"))(); }},
        {"FreezeEssayBox", [&] { reinterpret_cast<NumberCall>(get("FreezeEssayBox"))(1); }},
        {"EssayBoxSetSel", [&] { setSel(1, 3); }},
        {"EssayBoxGetSelLow", [&] { reinterpret_cast<Query>(get("EssayBoxGetSelLow"))(); }},
        {"EssayBoxGetSelHi", [&] { reinterpret_cast<Query>(get("EssayBoxGetSelHi"))(); }},
    };
    // The emulated guest, ten times slower, walks the states with no box and an essay box
    // only (a minute there); the 64-bit run walks all five.
    for (state = -1; state <= 3; ++state) {
        if (TestTimeScale() > 1 && state != -1 && state != 2)
            continue;
        for (const auto& e : exports) {
            const std::string what = std::string(e.name) + " in state " + std::to_string(state);
            auto prepare = [&] {
                ResetHeapShim();
                erase();
                if (state >= 0) {
                    ASSERT_EQ(0, show(state)) << what;
                    ASSERT_EQ(1, exists()) << what;
                    // Something to cut, copy, clear and undo.
                    paste("abc");
                    setSel(0, 4);
                }
            };
            const int made = WalkRefusals(
                [&] {
                    const int refuseAt = heap_shim::state().refuseAt;
                    prepare();
                    ResetHeapShim(refuseAt);  // counted from the export's call on
                    e.run();
                },
                [&](int refused) {
                    const std::string where = what + " refused at " + std::to_string(refused);
                    EXPECT_HEAP_SHIM_CLEAN(where);
                    erase();
                    EXPECT_EQ(0, exists()) << where;
                    // A creation that made no window leaves its blocks to the next one, and a
                    // replace text stored with no box up is kept for it: the next box takes
                    // both over, and its erase frees everything.
                    show(0);
                    erase();
                    keepsReplaceText = false;
                    std::string sizes;
                    for (const auto& block : heap_shim::state().live)
                        sizes += " " + std::to_string(block.second);
                    EXPECT_EQ(0u, LiveBlocks()) << where << ": blocks of" << sizes;
                    heap_shim::state().live.clear();  // counted once
                });
            EXPECT_GE(made, 0) << what << ": no run completed";
        }
    }
    EXPECT_FALSE(messageBoxes.empty()) << "a refused replace text did not warn";
    host.Close();
    std::remove(path);
}

}  // namespace
