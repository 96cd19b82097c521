// Repaint and operation costs of edit.dll under wine64, each box made once through
// EditboxDisplayfromVar over a stand-in of the runtime's windows and then measured over many
// repaints in this one process: the decorated passage against a bare EDIT control with the
// same style, place, font and text, a long passage against a short one with the same visible
// lines, an answer choice in replace mode, and a create/erase cycle of each box kind.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/passage.h"
#include "edit/markup.h"
#include "edit/tests/host_windows.h"

namespace {

using Display = LONG(WINAPI*)(const char*, LONG, LONG, LONG, LONG, const char*, LONG, LONG, LONG,
                              LONG, const char*, LONG);
using Query = LONG(WINAPI*)();
using Setter = void(WINAPI*)(LONG);

Display display;
Query erase;
Setter setKeyYellowBox;
HostWindows host;

const int kLeft = 10, kTop = 20, kHeight = 400, kWidth = 300;
const char kReplacement[] = "REPLACED ANSWER TEXT";

double Now() {
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The box: the one EDIT window of this thread, wherever the host put it.
BOOL CALLBACK FindEdit(HWND window, LPARAM result) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "edit") == 0) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    EnumChildWindows(window, FindEdit, result);
    return *reinterpret_cast<HWND*>(result) == nullptr;
}
HWND BoxWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Milliseconds per full repaint (erase, the control's text, what the box draws over it),
// over at least `rounds` repaints and a second.
double RepaintMs(HWND window, int rounds) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const double start = Now();
    int n = 0;
    double elapsed = 0;
    while (n < rounds || elapsed < 1.0) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ++n;
        elapsed = Now() - start;
    }
    return 1000 * elapsed / n;
}

// A passage box in replace mode with answer 1 chosen and key box 2 shown, so that every
// decoration is drawn; returns the box and the seconds its creation took.
HWND MakePassage(const std::string& text, double* seconds) {
    const double start = Now();
    const LONG result =
        display(text.c_str(), kLeft, kTop, kHeight, kWidth, "Arial", 16, 0, 0, 1, kReplacement, 1);
    *seconds = Now() - start;
    if (result)
        std::printf("EditboxDisplayfromVar: %ld\n", static_cast<long>(result));
    setKeyYellowBox(2);
    Pump();
    return BoxWindow();
}

struct Answers {
    std::vector<Spot> spots;
};
void Collect(void* context, SpotKind kind, int, Spot spot) {
    if (kind == AnswerKind)
        static_cast<Answers*>(context)->spots.push_back(spot);
}
Answers AnswerSpots(const std::string& text) {
    std::string copy = text;
    Answers answers;
    StripMarkup(&copy[0], CountMarkup(copy.c_str()), Collect, &answers);
    return answers;
}

void Report(const char* what, double value, const char* unit, double target, bool atMost) {
    const bool met = atMost ? value <= target : value >= target;
    if (target > 0)
        std::printf("%-44s %9.2f %-6s target %s %.2f  %s\n", what, value, unit,
                    atMost ? "<=" : ">=", target, met ? "met" : "NOT MET");
    else
        std::printf("%-44s %9.2f %s\n", what, value, unit);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? atoi(argv[1]) : 50;
    HMODULE edit = LoadLibraryA("edit.dll");
    if (!edit) {
        std::printf("edit.dll did not load\n");
        return 2;
    }
    display = reinterpret_cast<Display>(GetProcAddress(edit, "EditboxDisplayfromVar"));
    erase = reinterpret_cast<Query>(GetProcAddress(edit, "EditboxErase"));
    setKeyYellowBox = reinterpret_cast<Setter>(GetProcAddress(edit, "SetKeyYellowBox"));
    host.Open();
    Pump();

    const std::string large = BenchPassage(64 * 1024, 500);
    const std::string small = BenchPassage(4 * 1024, 4 * 1024 * 500 / (64 * 1024));
    std::printf("passages: %zu bytes with %zu answer spots, %zu bytes with %zu; box %dx%d\n",
                large.size(), AnswerSpots(large).spots.size(), small.size(),
                AnswerSpots(small).spots.size(), kWidth, kHeight);

    // The short passage first, then the long one, which stays for the bare control's text and
    // the answer choices.
    double createSmall = 0, createLarge = 0;
    if (!MakePassage(small, &createSmall)) {
        std::printf("no box for the short passage\n");
        return 2;
    }
    const double paintSmall = RepaintMs(BoxWindow(), rounds);
    erase();
    Pump();
    HWND box = MakePassage(large, &createLarge);
    if (!box) {
        std::printf("no box\n");
        return 2;
    }
    const double paintLarge = RepaintMs(box, rounds);

    // The bare control beside the box: same style, size, font and text.
    const int length = GetWindowTextLengthA(box);
    std::string shown(length + 1, '\0');
    GetWindowTextA(box, &shown[0], length + 1);
    const LONG_PTR style = GetWindowLongPtrA(box, GWL_STYLE);
    RECT place;
    GetWindowRect(box, &place);
    MapWindowPoints(nullptr, GetParent(box), reinterpret_cast<POINT*>(&place), 2);
    HWND bare = CreateWindowExA(0, "EDIT", "", static_cast<DWORD>(style), place.right + 10,
                                place.top, kWidth, kHeight, GetParent(box), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    SendMessageA(bare, WM_SETFONT, SendMessageA(box, WM_GETFONT, 0, 0), FALSE);
    const double setStart = Now();
    SetWindowTextA(bare, shown.c_str());
    const double setBare = Now() - setStart;
    Pump();
    const double paintBare = RepaintMs(bare, rounds);
    DestroyWindow(bare);

    // Answer choices in replace mode: clicks on answers 2 and 1 in turn, each swapping the
    // texts and shifting every list behind them; the repaint they ask for is not measured.
    const std::vector<Spot> spots = AnswerSpots(large).spots;
    const int delta = lstrlenA(kReplacement) - (spots[0].hi - spots[0].lo);
    const int clicks = 200;
    int chosenWrong = 0;
    const double clickStart = Now();
    for (int i = 0; i < clicks; ++i) {
        // Answer 1 is chosen before even clicks: answer 2 lies behind its replacement.
        const int target = i % 2 == 0 ? 2 : 1;
        const int at = target == 2 ? spots[1].lo + delta + 1 : spots[0].lo + 1;
        const LRESULT corner = SendMessageA(box, EM_POSFROMCHAR, at, 0);
        const LPARAM point = MAKELPARAM(LOWORD(corner) + 2, HIWORD(corner) + 6);
        HostWindows::assignments.clear();
        SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(box, WM_LBUTTONUP, 0, point);
        ValidateRect(box, nullptr);
        bool chosen = false;
        for (const HostRecord& record : HostWindows::assignments)
            chosen = chosen || record == Number("currentAnswer", target);
        chosenWrong += !chosen;
    }
    const double perClick = 1e6 * (Now() - clickStart) / clicks;
    erase();
    Pump();

    // Create and erase each kind of box with a short text.
    const char* const kinds[] = {"passage", "plain", "essay", "browse"};
    double cycle[4] = {};
    for (int mode = 0; mode < 4; ++mode) {
        const int cycles = 100;
        const double start = Now();
        for (int i = 0; i < cycles; ++i) {
            display(mode == 0 ? "A |short| passage, ]##] {with{ }every} [kind[ ^6." : "Short text",
                    kLeft, kTop, 120, kWidth, "Arial", 16, 0, mode, 0, "", 0);
            erase();
        }
        cycle[mode] = 1e6 * (Now() - start) / cycles;
        Pump();
    }

    std::printf("\nrepaint, ms (at least %d each, over a second or more)\n", rounds);
    Report("  bare control, 64 KiB", paintBare, "ms", 0, true);
    Report("  decorated passage, 64 KiB", paintLarge, "ms", 0, true);
    Report("  decorated passage, 4 KiB", paintSmall, "ms", 0, true);
    Report("  decorated 64 KiB / bare control", paintLarge / paintBare, "x", 1.5, true);
    Report("  decorated 64 KiB / decorated 4 KiB", paintLarge / paintSmall, "x", 1.2, true);
    std::printf("\ncreation, s (the control taking the text)\n");
    Report("  passage box, 64 KiB", createLarge, "s", 0, true);
    Report("  passage box, 4 KiB", createSmall, "s", 0, true);
    Report("  bare control's SetWindowText, 64 KiB", setBare, "s", 0, true);
    std::printf("\noperations, us each\n");
    Report("  answer choice in replace mode, 64 KiB", perClick, "us", 0, true);
    if (chosenWrong)
        std::printf("  (%d of %d clicks did not choose the answer aimed at)\n", chosenWrong, clicks);
    for (int mode = 0; mode < 4; ++mode) {
        const std::string what = std::string("  create and erase, ") + kinds[mode] + " box";
        Report(what.c_str(), cycle[mode], "us", 0, true);
    }
    host.Close();
    FreeLibrary(edit);
    return chosenWrong ? 1 : 0;
}
