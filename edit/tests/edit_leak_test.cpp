// A thousand boxes made and erased, and boxes at work (answers chosen and replaced, essays
// typed, cut, pasted and undone, browse boxes scrolled), leave the process as they found it.
// What is counted:
// - global-heap blocks, GDI objects and device contexts that edit.dll itself takes: shims in
//   its import table (tests/support/import_shim.h for the global heap, with guard bytes
//   behind every block; tests/support/gdi_shim.h for the rest) track every handle
//   GlobalAlloc/GlobalReAlloc, the gdi32 Create* functions and GetDC/GetWindowDC/BeginPaint
//   give it, and every one GlobalFree, a DeleteObject that succeeds and ReleaseDC/EndPaint
//   take back; a context given back with an object of the DLL's own still selected is a fault;
// - the windows of this thread, by enumeration;
// - GetGuiResources' GDI and USER counts, which are meaningful on Windows (wine answers 0).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "edit/tests/host_windows.h"
#include "tests/support/gdi_shim.h"
#include "tests/support/import_shim.h"
#include "tests/support/patience.h"

namespace {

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
            LiveBlocks(), gdi_shim::state().live.size(), gdi_shim::state().contexts.size()};
}

// The counts the system keeps are the same as before, and with no box up the DLL holds no
// block, object or context at all.
void ExpectNothingLeft(const Usage& before, const Usage& after) {
    EXPECT_EQ(before.gdi, after.gdi);
    EXPECT_EQ(before.user, after.user);
    EXPECT_EQ(before.windows, after.windows);
    EXPECT_EQ(0u, after.blocks);
    EXPECT_EQ(0u, after.objects);
    EXPECT_EQ(0u, after.contexts);
    EXPECT_EQ(0, gdi_shim::state().strayFrees);
    EXPECT_EQ(0, gdi_shim::state().failedDeletes);
    for (const std::string& left : gdi_shim::state().leftSelected)
        ADD_FAILURE() << left;
    EXPECT_EQ(0, heap_shim::state().badFrees);
    EXPECT_EQ(0, heap_shim::state().overruns) << "a block of " << heap_shim::state().overrunSize
                                              << " bytes was written past its end";
}

void Shim(HMODULE module) {
    EXPECT_TRUE(ShimGlobalHeap(module));
    ResetHeapShim();
    EXPECT_TRUE(ShimGdi(module));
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
        counted += gdi_shim::state().live.empty() ? 0 : 1;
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

    ExpectNothingLeft(before, after);
    EXPECT_GT(counted, 0) << "the shims saw nothing";

    host.Close();
    std::remove(path);
    SetSysColors(2, elements, desktop);
}

template <typename Function>
Function Export(HMODULE module, const char* name) {
    auto function = reinterpret_cast<Function>(GetProcAddress(module, name));
    EXPECT_NE(nullptr, function) << name;
    return function;
}

void Key(HWND box, WPARAM key, bool extended) {
    const LPARAM flags = extended ? (1 << 24) : 0;
    SendMessageA(box, WM_KEYDOWN, key, 1 | flags);
    SendMessageA(box, WM_KEYUP, key, 1 | flags | (3u << 30));
}

void Click(HWND box, int pos) {
    const LRESULT at = SendMessageA(box, EM_POSFROMCHAR, pos, 0);
    const LPARAM point = MAKELPARAM(LOWORD(at) + 2, HIWORD(at) + 4);
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(box, WM_LBUTTONUP, 0, point);
}

TEST(EditLeaks, BoxesAtWorkLeaveNothingBehind) {
    HMODULE module = LoadLibraryA("edit.dll");
    ASSERT_NE(nullptr, module);
    Shim(module);
    using Command = LONG(WINAPI*)();
    using TextResult = HGLOBAL(WINAPI*)();
    using Numbered = void(WINAPI*)(LONG);
    using Ranged = void(WINAPI*)(LONG, LONG);
    using TextCommand = LONG(WINAPI*)(const char*);
    using TextQuery = HGLOBAL(WINAPI*)(const char*);
    auto fromVar = Export<Display>(module, "EditboxDisplayfromVar");
    auto erase = Export<Query>(module, "EditboxErase");
    auto setReplace = Export<TextCommand>(module, "SetReplaceText");
    auto keyBox = Export<Numbered>(module, "SetKeyYellowBox");
    auto lineVisible = Export<Numbered>(module, "MakeLineVisible");
    auto blueBox = Export<Ranged>(module, "SetBlueBox");
    auto setSel = Export<Ranged>(module, "EssayBoxSetSel");
    auto cut = Export<TextResult>(module, "EditboxCut");
    auto copy = Export<TextResult>(module, "EditboxCopy");
    auto paste = Export<TextCommand>(module, "EditboxPaste");
    auto undo = Export<Command>(module, "EditboxUndo");
    auto clear = Export<Command>(module, "EditboxClear");
    auto getText = Export<TextQuery>(module, "EditboxGetText");
    ASSERT_FALSE(::testing::Test::HasFailure());

    HostWindows host;
    host.Open();
    HWND box = nullptr;
    auto findBox = [&] {
        box = FindBoxWindow(host.presentation);
        return box != nullptr;
    };
    // The runtime takes string results over: free them as it does, through the shim, which
    // checks their guards.
    auto takeOver = [](HGLOBAL result) {
        if (result) {
            EXPECT_TRUE(TakeBackBlock(result)) << "a result the DLL never allocated";
        }
    };
    auto cycle = [&](int i) {
        // A passage with every decoration, the replace text in the first answer, then the
        // second chosen by a click ("We REPLACED. They ran far away and flew off.": "flew" at
        // 35), painted with and without the key, then the first again ("saw" at 3): two swaps
        // from one answer to the other.
        setReplace("REPLACED");
        fromVar("We |saw ]##] birds|. ^6They {ran{ }far} [away[ ^7and |flew| off.", 5, 5, 150,
                250, "Arial", 14, 0, 0, 1, "", 0);
        if (findBox()) {
            Click(box, 36);
            keyBox(i % 3);
            UpdateWindow(box);
            lineVisible(1);
            Click(box, 4);
            UpdateWindow(box);
            Click(box, 4);  // unchosen again: the spot gets its own words back
            UpdateWindow(box);
        }
        erase();

        // An essay typed, cut, pasted, undone and cleared, with a blue box painted.
        fromVar("First words.", 5, 5, 150, 250, "Arial", 14, 0, 2, 0, "", 0);
        if (findBox()) {
            for (char c : {'a', 'b', 'c'}) {
                SendMessageA(box, WM_KEYDOWN, c, 1);
                SendMessageA(box, WM_CHAR, c, 1);
            }
            Key(box, VK_LEFT, true);
            setSel(0, 5);
            takeOver(copy());
            takeOver(cut());
            paste("pasted");
            undo();
            undo();
            clear();
            blueBox(0, 3);
            UpdateWindow(box);
            takeOver(getText(""));
        }
        erase();

        // A browse box scrolled against its top.
        fromVar("Browse\r\nlines\r\nhere.", 5, 5, 150, 250, "Arial", 14, 0, 3, 0, "", 0);
        if (findBox()) {
            Key(box, VK_UP, true);
            Key(box, VK_DOWN, true);
            Key(box, VK_NEXT, true);
        }
        erase();
    };
    for (int i = 0; i < 3; ++i)  // first-use allocations of the system
        cycle(i);
    const Usage before = Measure();
    // Every leak here repeats each cycle: sixty show one as sixty handles.
    for (int i = 0; i < 60; ++i)
        cycle(i);
    const Usage after = Measure();

    ExpectNothingLeft(before, after);
    host.Close();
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
    // A passage with answers and every decoration, its first answer chosen and replaced.
    auto show = [&](int mode) {
        return fromVar("We |saw ]##] birds|. ^6They {ran{ }far} [away[\r\n^7and |flew| off.", 5, 5,
                       150, 250, "Arial", 14, 0, mode, 1, "REPLACED", 1);
    };
    auto BoxWindow = [&] { return FindBoxWindow(host.presentation); };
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
        {"MakeLineVisible", [&] { reinterpret_cast<NumberCall>(get("MakeLineVisible"))(2); }},
        {"MakeLineVisibleForceIt", [&] {
             reinterpret_cast<NumberCall>(get("MakeLineVisibleForceIt"))(1);
         }},
        {"FreezeScroll", [&] { reinterpret_cast<Query>(get("FreezeScroll"))(); }},
        {"SetKeyYellowBox", [&] {
             reinterpret_cast<NumberCall>(get("SetKeyYellowBox"))(1);
             UpdateWindow(BoxWindow());
         }},
        {"SetBlueBox", [&] {
             reinterpret_cast<PairCall>(get("SetBlueBox"))(0, 3);
             UpdateWindow(BoxWindow());
         }},
        {"a click on an answer", [&] {
             if (HWND box = BoxWindow()) {
                 const LPARAM point = MAKELPARAM(30, 6);
                 SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, point);
                 SendMessageA(box, WM_LBUTTONUP, 0, point);
                 UpdateWindow(box);
             }
         }},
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

// The supervisor reads the length of the text that did not fit, as a plain number.
TEST(EditRefusals, ARefusedReplaceTextWarnsWithItsLength) {
    HMODULE module = LoadLibraryA("edit.dll");
    ASSERT_NE(nullptr, module);
    ASSERT_TRUE(ShimGlobalHeap(module));
    PatchImport(module, "user32.dll", "MessageBoxA", reinterpret_cast<void*>(RecordingMessageBoxA));
    auto setReplace = reinterpret_cast<TextCall>(GetProcAddress(module, "SetReplaceText"));
    ASSERT_NE(nullptr, setReplace);
    const struct { const char* text; const char* count; } cases[] = {
        {"", "0"}, {"12345", "5"}, {"a replace text of 31 characters", "31"},
    };
    for (const auto& c : cases) {
        messageBoxes.clear();
        ResetHeapShim(1);
        EXPECT_EQ(-1, setReplace(c.text)) << c.text;
        ResetHeapShim();
        ASSERT_EQ(1u, messageBoxes.size()) << c.text;
        EXPECT_EQ(std::string("The amount of text you are attempting to Display (") + c.count +
                      " characters) is too large for the memory available.",
                  messageBoxes[0]);
    }
    FreeLibrary(module);
}

}  // namespace
