// What edit.dll adds to the bare EDIT control on each path an examinee takes, under wine64:
// each box made through EditboxDisplayfromVar over a stand-in of the runtime's windows, and a
// bare EDIT control beside it with the box's style, size, font, text limit and text. In this
// one process, in rounds that take the box and the bare control in turn: a keystroke in an
// essay box, a click choosing an answer in a long passage (its repaint included), an answer
// choice in replace mode, a full repaint of the decorated passage. Also a long passage
// against a short one, the boxes' creation and create/erase cycles.
//
// `paint_bench --profile` then runs each path of the box again with edit.dll's imports and
// window procedure timed (bench/import_profile.h) and prints where its time goes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/import_profile.h"
#include "bench/passage.h"
#include "bench/side_by_side.h"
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
bool profiling = false;

const int kLeft = 10, kTop = 20, kHeight = 400, kWidth = 300;
const char kReplacement[] = "REPLACED ANSWER TEXT";

// The box: the EDIT window of this thread that is not the bare control, wherever the host
// put it.
HWND bareControl;
HFONT bareFont;
BOOL CALLBACK FindEdit(HWND window, LPARAM result) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (window != bareControl && lstrcmpiA(name, "edit") == 0) {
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

// A box through the export; returns it and the seconds its creation took.
HWND MakeBox(const std::string& text, int mode, int answer, bool replacing, double* seconds) {
    const double start = Now();
    const LONG result = display(text.c_str(), kLeft, kTop, kHeight, kWidth, "Arial", 16, 0, mode,
                                answer, replacing ? kReplacement : "", replacing ? 1 : 0);
    *seconds = Now() - start;
    if (result)
        std::printf("EditboxDisplayfromVar: %ld\n", static_cast<long>(result));
    Pump();
    return BoxWindow();
}

// A passage box with answer 1 chosen and key box 2 shown, so that every decoration is drawn.
HWND MakePassage(const std::string& text, bool replacing, double* seconds) {
    HWND box = MakeBox(text, 0, 1, replacing, seconds);
    setKeyYellowBox(2);
    Pump();
    return box;
}

// A bare EDIT control beside the box, as the box is but for edit.dll: its style, size, font,
// text limit and text. Returns the seconds the control took to take the text.
HWND BareBeside(HWND box, double* setSeconds = nullptr) {
    const int length = GetWindowTextLengthA(box);
    std::string shown(length + 1, '\0');
    GetWindowTextA(box, &shown[0], length + 1);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(box, GWL_STYLE));
    HWND parent = GetParent(box);
    RECT place;
    GetWindowRect(box, &place);
    // The passage box's style has WS_POPUP and WS_CHILD, which makes an owned top-level window
    // placed in screen coordinates. Side by side and not over each other: a window that
    // covers part of the other would spare it that part of every paint.
    if (GetAncestor(box, GA_PARENT) != GetDesktopWindow())
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    HWND bare = CreateWindowExA(0, "EDIT", "", style, place.right + 10, place.top,
                                place.right - place.left, place.bottom - place.top, parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    // A font of its own, made as the box's: the box deletes its font when it is erased, and
    // the bare control outlives boxes.
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(box, WM_GETFONT, 0, 0)), sizeof font, &font);
    bareFont = CreateFontIndirectA(&font);
    SendMessageA(bare, WM_SETFONT, reinterpret_cast<WPARAM>(bareFont), FALSE);
    SendMessageA(bare, EM_LIMITTEXT, SendMessageA(box, EM_GETLIMITTEXT, 0, 0), 0);
    const double start = Now();
    SetWindowTextA(bare, shown.c_str());
    if (setSeconds)
        *setSeconds = Now() - start;
    Pump();
    bareControl = bare;
    return bare;
}

void DestroyBare(HWND bare) {
    DestroyWindow(bare);
    DeleteObject(bareFont);
    bareControl = nullptr;
    bareFont = nullptr;
}

// With --profile: `count` more operations on the box with edit.dll's calls timed, and the
// table of where their time went. `start` continues the box's count of operations.
void Profile(const char* what, HWND box, int start, int count, Operation op, bool focus) {
    if (!profiling)
        return;
    if (focus)
        SetFocus(box);
    Pump();
    profile::Reset();
    profile::TimeWindowProcedure(box);
    profile::on() = true;
    double seconds = 0;
    for (int i = 0; i < count; ++i) {
        seconds += op(box, true, start + i);
        ForgetHostRecords();
    }
    profile::on() = false;
    profile::UntimeWindowProcedure(box);
    profile::Print(what, count, seconds);
}

// ---- The paths.

// Keystroke: the keys of an examinee typing words at the end of an essay, each a key-down,
// its character and its key-up, as the runtime's message loop makes them.
const char kTyped[] = "the examinee writes ";
double Keystroke(HWND window, bool, int i) {
    const char c = kTyped[i % (sizeof kTyped - 1)];
    const UINT key = LOBYTE(VkKeyScanA(c));
    const LPARAM lParam = 1 | static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    const double start = Now();
    SendMessageA(window, WM_KEYDOWN, key, lParam);
    SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), lParam);
    SendMessageA(window, WM_KEYUP, key, lParam | 0xC0000000);
    return Now() - start;
}

std::string EssayText() {
    std::string text;
    while (text.size() < 1200)
        text += "An examinee writes an essay about the passage, a few words at a time.\r\n";
    return text;
}

// Click: the answers a click aims at in the passage, as character positions, and how many
// box clicks did not choose the answer aimed at.
std::vector<Spot> answers;
int clickDelta;  // what the replacement adds to a spot's length
int chosenWrong;
bool clickReplaces;

void Collect(void* context, SpotKind kind, int, Spot spot) {
    if (kind == AnswerKind)
        static_cast<std::vector<Spot>*>(context)->push_back(spot);
}
// The text a passage box shows, and its answer spots.
std::string Shown(const std::string& text, std::vector<Spot>* spots) {
    std::string shown = text;
    spots->clear();
    shown.resize(StripMarkup(&shown[0], CountMarkup(shown.c_str()), Collect, spots));
    return shown;
}

// Answer 1 is chosen before even clicks, answer 2 before odd ones; in replace mode the chosen
// one holds the replacement, so answer 2 then lies behind it.
int ClickTarget(int i) {
    return i % 2 == 0 ? 2 : 1;
}
LPARAM PointOf(HWND window, int i) {
    // Asking the box where a character is goes through EditDlg: not part of the profile.
    const bool profiled = profile::on();
    profile::on() = false;
    const int target = ClickTarget(i);
    const int at = answers[target - 1].lo + 1 + (target == 2 && clickReplaces ? clickDelta : 0);
    const LRESULT corner = SendMessageA(window, EM_POSFROMCHAR, at, 0);
    profile::on() = profiled;
    return MAKELPARAM(LOWORD(corner) + 2, HIWORD(corner) + 6);
}
void CheckChosen(int i) {
    bool chosen = false;
    for (const HostRecord& record : HostWindows::assignments)
        chosen = chosen || record == Number("currentAnswer", ClickTarget(i));
    chosenWrong += !chosen;
}

// A click that chooses an answer (the bare control: a click on the same point), with the
// repaint it asks for. Either way the runtime holds the keyboard when the click comes, as it
// does while an examinee reads a passage.
double Click(HWND window, bool isBox, int i) {
    const LPARAM point = PointOf(window, i);
    if (GetFocus() != host.presentation)
        SetFocus(host.presentation);
    HostWindows::assignments.clear();
    const double start = Now();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(window, WM_LBUTTONUP, 0, point);
    UpdateWindow(window);
    const double seconds = Now() - start;
    if (isBox)
        CheckChosen(i);
    return seconds;
}

// An answer choice in replace mode, the repaint it asks for left out; the bare control
// replaces answer 2's stretch with the replacement and back, one replacement a choice.
std::string answer2Text;
double Replace(HWND window, bool isBox, int i) {
    if (isBox) {
        const LPARAM point = PointOf(window, i);
        HostWindows::assignments.clear();
        const double start = Now();
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(window, WM_LBUTTONUP, 0, point);
        ValidateRect(window, nullptr);
        const double seconds = Now() - start;
        CheckChosen(i);
        return seconds;
    }
    const Spot spot = answers[1];
    const bool in = i % 2 == 0;
    const int hi = in ? spot.hi : spot.lo + lstrlenA(kReplacement);
    const double start = Now();
    SendMessageA(window, EM_SETSEL, spot.lo, hi);
    SendMessageA(window, EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(in ? kReplacement : answer2Text.c_str()));
    ValidateRect(window, nullptr);
    return Now() - start;
}

// The same bare control driven through what the box is written to do, so that the ratio shows
// what the box adds beyond its written sequence. A click: the control takes the focus itself
// on the button-down (its style, as the box's, makes it an owned pop-up, so that activates
// it), the focus goes back to the runtime's window, and the whole control is invalidated and
// repainted; a replace-mode choice: the same click and focus, and the swap's two
// replacements, the old answer's own words back and the replace text into the new one.
std::string answer1Text;
void ClickAndFocusBack(HWND window, int i) {
    const LPARAM point = PointOf(window, i);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(window, WM_LBUTTONUP, 0, point);
    SetFocus(host.presentation);
}
void ReplaceStretch(HWND window, int from, int to, const char* text) {
    SendMessageA(window, EM_SETSEL, from, to);
    SendMessageA(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}
double ClickWritten(HWND window, bool isBox, int i) {
    if (isBox)
        return Click(window, true, i);
    if (GetFocus() != host.presentation)
        SetFocus(host.presentation);
    const double start = Now();
    ClickAndFocusBack(window, i);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    return Now() - start;
}
double ReplaceWritten(HWND window, bool isBox, int i) {
    if (isBox)
        return Replace(window, true, i);
    // As the box's: answer 1 holds the replacement before even choices (which choose answer
    // 2), answer 2 before odd ones.
    const Spot one = answers[0], two = answers[1];
    const int replaced = lstrlenA(kReplacement);
    const double start = Now();
    ClickAndFocusBack(window, i);
    if (ClickTarget(i) == 2) {
        ReplaceStretch(window, one.lo, one.lo + replaced, answer1Text.c_str());
        ReplaceStretch(window, two.lo, two.hi, kReplacement);
    } else {
        ReplaceStretch(window, two.lo, two.lo + replaced, answer2Text.c_str());
        ReplaceStretch(window, one.lo, one.hi, kReplacement);
    }
    ValidateRect(window, nullptr);
    return Now() - start;
}

// Answer choices on the box, each beside its bare counterpart, four a round; `misses` counts
// the box's clicks that did not choose the answer aimed at.
// With `written`, the bare control goes through the box's written sequence; without, it takes
// the plain click or the one replacement. Only the first of the two runs is profiled.
Figures Choices(const char* what, HWND box, HWND bare, int rounds, bool replacing, bool written,
                int* misses) {
    chosenWrong = 0;
    clickReplaces = replacing;
    const Operation op = replacing ? (written ? ReplaceWritten : Replace)
                                   : (written ? ClickWritten : Click);
    const Figures figures = SideBySide(box, bare, rounds, 4, op, false);
    if (!written)
        Profile(what, box, rounds * 4, 40, replacing ? Replace : Click, false);
    *misses += chosenWrong;
    return figures;
}

// A full repaint: erase, the control's text, what the box draws over it.
double Repaint(HWND window, bool, int) {
    const double start = Now();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 40;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--profile") == 0)
            profiling = true;
        else
            rounds = std::max(1, atoi(argv[i]));
    }
    HMODULE edit = LoadLibraryA("edit.dll");
    if (!edit) {
        std::printf("edit.dll did not load\n");
        return 2;
    }
    display = reinterpret_cast<Display>(GetProcAddress(edit, "EditboxDisplayfromVar"));
    erase = reinterpret_cast<Query>(GetProcAddress(edit, "EditboxErase"));
    setKeyYellowBox = reinterpret_cast<Setter>(GetProcAddress(edit, "SetKeyYellowBox"));
    if (profiling)
        profile::Install(edit);
    host.Open();
    Pump();

    const std::string large = BenchPassage(64 * 1024, 500);
    const std::string small = BenchPassage(4 * 1024, 4 * 1024 * 500 / (64 * 1024));
    std::vector<Spot> smallAnswers;
    Shown(small, &smallAnswers);
    const std::string shownLarge = Shown(large, &answers);
    answer1Text = shownLarge.substr(answers[0].lo, answers[0].hi - answers[0].lo);
    answer2Text = shownLarge.substr(answers[1].lo, answers[1].hi - answers[1].lo);
    clickDelta = lstrlenA(kReplacement) - (answers[0].hi - answers[0].lo);
    std::printf("passages: %zu bytes with %zu answer spots, %zu bytes with %zu; box %dx%d; "
                "best of %d rounds\n",
                large.size(), answers.size(), small.size(), smallAnswers.size(), kWidth,
                kHeight, rounds);

    // Keystroke: an essay box and a bare control, each with the keyboard for its round.
    double created = 0;
    HWND box = MakeBox(EssayText(), 2, 0, false, &created);
    const int textEnd = GetWindowTextLengthA(box);
    SendMessageA(box, EM_SETSEL, textEnd, textEnd);
    HWND bare = BareBeside(box);
    SendMessageA(bare, EM_SETSEL, textEnd, textEnd);
    ForgetHostRecords();
    HostRecordsTold() = 0;
    const int keys = 8;
    const Figures keystroke = SideBySide(box, bare, rounds, keys, Keystroke, true);
    const double toldPerKey = static_cast<double>(HostRecordsTold()) / (rounds * keys);
    Profile("keystroke in an essay box", box, rounds * keys, 200, Keystroke, true);
    DestroyBare(bare);
    erase();
    Pump();

    // The long passage beside its bare control; the short one then beside the same bare
    // control, so that the two passages compare through it, whatever the machine did between.
    double createSmall = 0, createLarge = 0, setBare = 0;
    box = MakePassage(large, false, &createLarge);
    bare = BareBeside(box, &setBare);
    erase();
    Pump();
    box = MakePassage(small, false, &createSmall);
    const Figures repaintSmall = SideBySide(box, bare, rounds, 5, Repaint, false);
    erase();
    Pump();
    box = MakePassage(large, false, &createLarge);
    const Figures repaint = SideBySide(box, bare, rounds, 5, Repaint, false);
    const double largeToSmall =
        (repaint.box / repaint.bare) / (repaintSmall.box / repaintSmall.bare);
    Profile("repaint of the decorated 64 KiB passage", box, 0, 50, Repaint, false);

    // Clicks choosing answers 2 and 1 in turn (without replace mode), each with its repaint;
    // then beside a second bare control driven through the written sequence.
    int clickMisses = 0;
    const Figures click = Choices("click choosing an answer, 64 KiB passage", box, bare, rounds,
                                  false, false, &clickMisses);
    DestroyBare(bare);
    bare = BareBeside(box);
    const Figures clickWritten = Choices("", box, bare, rounds, false, true, &clickMisses);
    DestroyBare(bare);
    erase();
    Pump();

    // Answer choices in replace mode: each swaps the texts and shifts every list behind them.
    box = MakePassage(large, true, &createLarge);
    bare = BareBeside(box);
    SendMessageA(bare, EM_LIMITTEXT, 0, 0);
    // The bare control shows the passage as it was, answer 2 with its own text.
    SetWindowTextA(bare, shownLarge.c_str());
    int replaceMisses = 0;
    const Figures replace = Choices("answer choice in replace mode, 64 KiB passage", box, bare,
                                    rounds, true, false, &replaceMisses);
    DestroyBare(bare);
    // The written sequence's bare control starts as the box's text: answer 1 replaced, and
    // each side has made an even number of choices.
    bare = BareBeside(box);
    SendMessageA(bare, EM_LIMITTEXT, 0, 0);
    const Figures replaceWritten = Choices("", box, bare, rounds, true, true, &replaceMisses);
    DestroyBare(bare);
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

    std::printf("\nkeystroke in an essay box (key-down, character, key-up), us\n");
    Report("  bare control", 1e6 * keystroke.bare, "us");
    Report("  essay box", 1e6 * keystroke.box, "us");
    std::printf("  (host variables assigned: %.2f a key)\n", toldPerKey);
    Report("  keystroke / bare", keystroke.box / keystroke.bare, "x", 1.10);
    std::printf("\nclick choosing an answer, 64 KiB passage, its repaint included, us\n");
    Report("  bare control, a click on the same point", 1e6 * click.bare, "us");
    Report("  passage box", 1e6 * click.box, "us");
    Report("  click / bare", click.box / click.bare, "x");
    Report("  bare control, the written sequence", 1e6 * clickWritten.bare, "us");
    Report("  passage box (beside it)", 1e6 * clickWritten.box, "us");
    Report("  click / written", clickWritten.box / clickWritten.bare, "x", 1.10);
    std::printf("\nanswer choice in replace mode, 64 KiB passage, us\n");
    Report("  bare control, EM_SETSEL + EM_REPLACESEL", 1e6 * replace.bare, "us");
    Report("  passage box", 1e6 * replace.box, "us");
    Report("  replace / bare", replace.box / replace.bare, "x");
    Report("  bare control, the written sequence", 1e6 * replaceWritten.bare, "us");
    Report("  passage box (beside it)", 1e6 * replaceWritten.box, "us");
    Report("  replace / written", replaceWritten.box / replaceWritten.bare, "x", 1.10);
    std::printf("\nrepaint, ms\n");
    Report("  bare control, 64 KiB", 1e3 * repaint.bare, "ms");
    Report("  decorated passage, 64 KiB", 1e3 * repaint.box, "ms");
    Report("  decorated passage, 4 KiB", 1e3 * repaintSmall.box, "ms");
    Report("  repaint / bare", repaint.box / repaint.bare, "x", 1.15);
    Report("  decorated 64 KiB / decorated 4 KiB", largeToSmall, "x", 1.2);
    if (clickMisses || replaceMisses)
        std::printf("  (%d clicks and %d replace-mode choices did not choose the answer aimed at)\n",
                    clickMisses, replaceMisses);
    std::printf("\ncreation, s (the control taking the text)\n");
    Report("  passage box, 64 KiB", createLarge, "s");
    Report("  passage box, 4 KiB", createSmall, "s");
    Report("  bare control's SetWindowText, 64 KiB", setBare, "s");
    std::printf("\ncreate and erase, us each\n");
    for (int mode = 0; mode < 4; ++mode) {
        const std::string what = std::string("  ") + kinds[mode] + " box";
        Report(what.c_str(), cycle[mode], "us");
    }
    host.Close();
    FreeLibrary(edit);
    return clickMisses || replaceMisses ? 1 : 0;
}
