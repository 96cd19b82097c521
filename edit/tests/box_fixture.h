// The fixtures every edit test program shares: the runtime's windows (one pair for the whole
// program), the desktop's selection colours known and put back, and boxes made through the
// internals compiled into the test program.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "edit/box_life.h"
#include "edit/box_state.h"
#include "edit/tests/host_windows.h"
#include "frame/module.h"
#include "tests/support/pixel_checks.h"


inline const COLORREF kDesktopHighlight = RGB(10, 20, 30);
inline const COLORREF kDesktopHighlightText = RGB(200, 210, 220);

inline void SetSelectionColors(COLORREF highlight, COLORREF text) {
    const int elements[2] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF colors[2] = {highlight, text};
    SetSysColors(2, elements, colors);
}

struct Colors {
    COLORREF highlight, text;
    bool operator==(const Colors& o) const { return highlight == o.highlight && text == o.text; }
};
inline std::ostream& operator<<(std::ostream& out, const Colors& c) {
    return out << "highlight " << Rrggbb(c.highlight) << ", highlight text " << Rrggbb(c.text);
}
inline Colors SelectionColors() {
    return {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
}
inline const Colors kDesktop = {kDesktopHighlight, kDesktopHighlightText};
inline const Colors kEssay = {RGB(0, 0, 0), RGB(255, 255, 255)};

inline std::string WindowText(HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Every test starts with the desktop's own selection colours known, and puts back the real ones.
class WithHost : public ::testing::Test {
public:
    static void SetUpTestSuite() { original = SelectionColors(); }
    static void TearDownTestSuite() {
        host.Close();
        SetSelectionColors(original.highlight, original.text);
    }
    void SetUp() override {
        SetSelectionColors(kDesktopHighlight, kDesktopHighlightText);
        host.Ensure();
        SetFocus(host.presentation);
    }
    void TearDown() override { Pump(); }
    inline static HostWindows host;
    inline static Colors original;
};

// Boxes made through the internals of the test program (not edit.dll's).
class Internals : public WithHost {
protected:
    void SetUp() override {
        WithHost::SetUp();
        ModuleInstance = GetModuleHandleA(nullptr);
    }
    void TearDown() override {
        EditboxErase();
        Box.hostWindow = nullptr;
        WithHost::TearDown();
    }
    HWND Make(int mode, const char* text, int height = 200) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lstrlenA(text) + 3);
        lstrcpyA(static_cast<char*>(GlobalLock(block)), text);
        GlobalUnlock(block);
        EXPECT_EQ(0, CreateBox(block, 10, 20, height, 300, "Arial", 16, 0, mode, 0, "", 0));
        HostWindows::assignments.clear();
        return Box.editWindow;
    }
};

// edit.dll as the runtime loads it, with its own state apart from the test program's.
using Display = LONG(WINAPI*)(const char*, LONG, LONG, LONG, LONG, const char*, LONG, LONG, LONG,
                              LONG, const char*, LONG);
using Query = LONG(WINAPI*)();
using TextCommand = LONG(WINAPI*)(const char*);
using Notice = void(WINAPI*)();

class EditDll : public WithHost {
public:
    static void SetUpTestSuite() {
        WithHost::SetUpTestSuite();
        module = LoadLibraryA("edit.dll");
        if (!module)
            return;
        display = reinterpret_cast<Display>(GetProcAddress(module, "EditboxDisplay"));
        displayFromVar = reinterpret_cast<Display>(GetProcAddress(module, "EditboxDisplayfromVar"));
        erase = reinterpret_cast<Query>(GetProcAddress(module, "EditboxErase"));
        exists = reinterpret_cast<Query>(GetProcAddress(module, "EditBoxExists"));
        setFocus = reinterpret_cast<Query>(GetProcAddress(module, "EditBoxSetFocus"));
        setReplaceText = reinterpret_cast<TextCommand>(GetProcAddress(module, "SetReplaceText"));
        hitNext = reinterpret_cast<Notice>(GetProcAddress(module, "EssayBoxHitNext"));
        editDlg = GetProcAddress(module, "EditDlg");
    }
    static void TearDownTestSuite() {
        FreeLibrary(module);
        WithHost::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_NE(nullptr, module) << "edit.dll did not load";
        for (void* f : {(void*)display, (void*)displayFromVar, (void*)erase, (void*)exists,
                        (void*)setFocus, (void*)setReplaceText, (void*)hitNext, (void*)editDlg})
            ASSERT_NE(nullptr, f);
        ASSERT_NE(nullptr, GetProcAddress(module, "FindZIZWindow"));
        WithHost::SetUp();
    }
    void TearDown() override {
        erase();
        WithHost::TearDown();
    }

    LONG Show(int mode, const char* text = "Some text", int bold = 0) {
        return displayFromVar(text, 10, 20, 200, 300, "Arial", 18, bold, mode, 0, "", 0);
    }
    // The box is the only EDIT window of this thread: a top-level one or a host's child.
    static BOOL CALLBACK FindEdit(HWND window, LPARAM result) {
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpiA(name, "edit") == 0) {
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        }
        HWND child = FindWindowExA(window, nullptr, "Edit", nullptr);
        if (!child) {
            HWND inner = FindWindowExA(window, nullptr, "ZIZ_PRS_CLASS", nullptr);
            child = inner ? FindWindowExA(inner, nullptr, "Edit", nullptr) : nullptr;
        }
        if (child) {
            *reinterpret_cast<HWND*>(result) = child;
            return FALSE;
        }
        return TRUE;
    }
    static HWND BoxWindow() {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindEdit, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // The host's window has gone (or took the box along): the box's next message removes it.
    void ExpectGoneAfterNextMessage(HWND box) {
        if (IsWindow(box)) {
            EXPECT_EQ(0, SendMessageA(box, WM_MOUSEMOVE, 0, 0));
        }
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(0, exists());
    }

    // Any other export, by name.
    template <typename Function>
    static Function Export(const char* name) {
        return reinterpret_cast<Function>(GetProcAddress(module, name));
    }

    inline static HMODULE module;
    inline static Display display, displayFromVar;
    inline static Query erase, exists, setFocus;
    inline static TextCommand setReplaceText;
    inline static Notice hitNext;
    inline static FARPROC editDlg;
};

// The pixel checks, in suites of their own (Painting*), which ctest runs apart with the label
// pixels so that they can be run at every display depth: boxes of the internals and edit.dll.
using PaintingInternals = Internals;
using PaintingDll = EditDll;
