#include "coursecheck/box_check.h"

#include <string>

#include "coursecheck/box_host.h"
#include "coursecheck/machine_check.h"
#include "coursecheck/step.h"
#include "frame/host_protocol.h"

namespace {

using DisplayFromVar = LONG(WINAPI*)(const char*, LONG, LONG, LONG, LONG, const char*, LONG, LONG,
                                     LONG, LONG, const char*, LONG);
using NoArguments = LONG(WINAPI*)();
using GetText = HGLOBAL(WINAPI*)(const char*);

struct EditExports {
    DisplayFromVar display = nullptr;
    NoArguments erase = nullptr;
    NoArguments exists = nullptr;
    GetText getText = nullptr;
};

// A passage with two answers among plain words, as a course writes it and as the box must
// show it. Answer 2 is clicked.
const char PASSAGE[] = "Birds |flew south| before the |first snow| came.";
const char SHOWN[] = "Birds flew south before the first snow came.";
const char CHOSEN[] = "first snow";
const long CHOSEN_NUMBER = 2;
const char OTHER[] = "flew south";
const char TYPED[] = "ready";
// In presentation coordinates: right of the check's small presentation area (box_host.cpp).
const int BOX_X = 64, BOX_Y = 0, BOX_HEIGHT = 120, BOX_WIDTH = 380, FONT_HEIGHT = 16;
const char FACE[] = "Arial";
const LONG PASSAGE_MODE = 0, ESSAY_MODE = 2;
// Bounds for what takes a moment; each wait ends as soon as what it waits for is there.
const DWORD SETTLE_MS = 150, WAIT_MS = 8000;
// The system colours from COLOR_SCROLLBAR to COLOR_MENUBAR.
const int SYSTEM_COLOURS = 31;

BOOL CALLBACK FindEdit(HWND window, LPARAM found) {
    char name[8] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The box: an EDIT window of this thread, a pop-up or a child of the check's windows.
HWND FindBox(HWND main) {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindEdit, reinterpret_cast<LPARAM>(&found));
    if (!found && main)
        EnumChildWindows(main, FindEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CountLeft(HWND window, LPARAM count) {
    char name[8] = {};
    GetClassNameA(window, name, sizeof name);
    // The system's own hidden windows of a thread (input method) are not the check's.
    if (IsWindowVisible(window) || !lstrcmpiA(name, "Edit"))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// The window is one of the check's own, not another program's.
bool OfThisProcess(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return window && process == GetCurrentProcessId();
}

std::string WindowText(HWND window) {
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, &text[0], static_cast<int>(text.size())));
    return text;
}

// The screen point of character `n`'s top left corner; false when it is out of view.
bool CharacterAt(HWND box, size_t n, POINT* point) {
    const LRESULT place = SendMessageA(box, EM_POSFROMCHAR, n, 0);
    if (place == -1)
        return false;
    *point = {static_cast<short>(LOWORD(place)), static_cast<short>(HIWORD(place))};
    RECT view = {};
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&view));
    if (!PtInRect(&view, *point))
        return false;
    ClientToScreen(box, point);
    return true;
}

COLORREF ScreenPixel(POINT point) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Where the ground shows bare: in the middle of a blank between two characters (whose tops
// are `from` and `to`), `down` rows below the line's top.
POINT Bare(POINT from, POINT to, int down) {
    return {(from.x + to.x) / 2, from.y + down};
}

std::string Hex(COLORREF colour) {
    char text[8];
    wsprintfA(text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// An event at a screen point given absolutely, so that the click lands there whatever the
// system's pointer did meanwhile.
INPUT Mouse(DWORD flags, POINT point) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(point.x, 65535, width > 1 ? width - 1 : 1);
    input.mi.dy = MulDiv(point.y, 65535, height > 1 ? height - 1 : 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

bool ClickAt(POINT point) {
    SetCursorPos(point.x, point.y);
    INPUT inputs[] = {Mouse(0, point), Mouse(MOUSEEVENTF_LEFTDOWN, point),
                      Mouse(MOUSEEVENTF_LEFTUP, point)};
    return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

// Letters and digits only: their virtual keys are the same on every keyboard layout.
bool TypeKeys(const char* text) {
    for (const char* c = text; *c; ++c) {
        const WORD key = static_cast<WORD>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
        INPUT inputs[2] = {};
        for (int i = 0; i < 2; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = key;
            inputs[i].ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
            inputs[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
        }
        if (SendInput(2, inputs, sizeof(INPUT)) != 2)
            return false;
    }
    return true;
}

std::string Assigned(const BoxHost& host) {
    std::string list;
    for (const BoxHost::Assignment& assignment : host.Assignments())
        list += (list.empty() ? "" : ", ") + assignment.name;
    return list.empty() ? "nothing" : list;
}

CheckLine Failed(const char* subject, const std::string& text) {
    CheckLine line;
    line.verdict = Verdict::Fail;
    line.subject = subject;
    line.text = text;
    return line;
}

CheckLine Passed(const char* subject, const std::string& text) {
    CheckLine line;
    line.subject = subject;
    line.text = text;
    return line;
}

const char PASSAGE_BOX[] = "passage box", CHOSEN_ANSWER[] = "chosen answer",
           ESSAY_BOX[] = "essay box", LEFT_BEHIND[] = "left behind";

// The passage box: made, shown without its marks, an answer chosen by a real click, the
// chosen answer's ground where the box drew it, erased. Two lines.
void TryPassage(const EditExports& edit, BoxHost& host, std::vector<CheckLine>* lines) {
    NoteStep(PASSAGE_BOX);
    const std::string notLooked = "not looked at: the passage box did not get that far";
    host.ForgetAssignments();
    edit.display(PASSAGE, BOX_X, BOX_Y, BOX_HEIGHT, BOX_WIDTH, FACE, FONT_HEIGHT, 0, PASSAGE_MODE,
                 0, "", 0);
    host.Pump(SETTLE_MS);
    HWND box = FindBox(host.MainWindow());
    auto fail = [&](const std::string& text) {
        lines->push_back(Failed(PASSAGE_BOX, text));
        lines->push_back(Failed(CHOSEN_ANSWER, notLooked));
        edit.erase();
    };
    if (!box)
        return fail("EditboxDisplayfromVar made no box over the check's presentation window");
    const std::string shown = WindowText(box);
    if (shown != SHOWN)
        return fail("the box shows \"" + shown + "\" where the passage without its marks is \"" +
                    SHOWN + "\"");
    // The two answers' blanks ("first snow", "flew south") and the chosen one's last letter
    // show their ground with no glyph over it.
    const size_t chosenAt = shown.find(CHOSEN), otherAt = shown.find(OTHER);
    const size_t chosenBlank = chosenAt + std::string(CHOSEN).find(' ');
    const size_t otherBlank = otherAt + std::string(OTHER).find(' ');
    POINT blank = {}, afterBlank = {}, last = {}, third = {}, fourth = {}, other = {}, afterOther = {};
    if (!CharacterAt(box, chosenBlank, &blank) || !CharacterAt(box, chosenBlank + 1, &afterBlank) ||
        !CharacterAt(box, chosenAt + sizeof CHOSEN - 2, &last) ||
        !CharacterAt(box, chosenAt + 2, &third) || !CharacterAt(box, chosenAt + 3, &fourth) ||
        !CharacterAt(box, otherBlank, &other) || !CharacterAt(box, otherBlank + 1, &afterOther))
        return fail("the passage's answers are not in the box's view");
    const POINT chosenTop = Bare(blank, afterBlank, 1), chosenMiddle = Bare(blank, afterBlank, FONT_HEIGHT / 2),
                chosenEnd = {last.x, last.y + 1}, unchosenTop = Bare(other, afterOther, 1);
    const COLORREF before = ScreenPixel(chosenTop);

    // A real click on the middle of the answer's third character, as an examinee's.
    const POINT target = {(third.x + fourth.x) / 2, third.y + FONT_HEIGHT / 2};
    // A new box may take a moment to come over the windows it was made on.
    if (!host.PumpUntil(WAIT_MS, [&] { return WindowFromPoint(target) == box; })) {
        if (OfThisProcess(WindowFromPoint(target)))
            return fail("the box stays behind the check's own window, where no click reaches it");
        return fail("another window covers the box where the examinee would click: close other "
                    "programs and run the check again");
    }
    host.ForgetAssignments();
    if (!ClickAt(target))
        return fail("the system took no click from the check (another program may be holding the "
                    "input): run the check again");
    long answer = 0;
    if (!host.PumpUntil(WAIT_MS, [&] { return host.LastNumber("currentAnswer", &answer); }))
        return fail("a click on answer " + std::to_string(CHOSEN_NUMBER) +
                    " assigned no \"currentAnswer\" (assigned: " + Assigned(host) + ")");
    if (answer != CHOSEN_NUMBER)
        return fail("a click on answer " + std::to_string(CHOSEN_NUMBER) +
                    " assigned \"currentAnswer\" " + std::to_string(answer));

    NoteStep(CHOSEN_ANSWER);
    RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW);
    host.Pump(SETTLE_MS);
    const COLORREF chosen = ScreenPixel(chosenTop), chosenLow = ScreenPixel(chosenMiddle),
                   chosenLast = ScreenPixel(chosenEnd), unchosen = ScreenPixel(unchosenTop);
    NoteStep(PASSAGE_BOX);
    const LONG erased = edit.erase();
    if (erased != CHOSEN_NUMBER) {
        lines->push_back(Failed(PASSAGE_BOX, "EditboxErase gave back answer " +
                                                 std::to_string(erased) + ", not the chosen " +
                                                 std::to_string(CHOSEN_NUMBER)));
    } else {
        lines->push_back(Passed(PASSAGE_BOX, "shown without its marks; a click on answer 2 "
                                             "assigned \"currentAnswer\" 2, and EditboxErase gave "
                                             "it back"));
    }
    if (chosen == chosenLow && chosen == chosenLast && chosen != unchosen && chosen != before)
        lines->push_back(Passed(CHOSEN_ANSWER, "drawn on " + Hex(chosen) + " to its last "
                                               "character, where the other answer shows " +
                                               Hex(unchosen)));
    else
        lines->push_back(Failed(CHOSEN_ANSWER,
                                "the examinee cannot tell the chosen answer: its ground shows " +
                                    Hex(chosen) + " (" + Hex(chosenLow) + " lower down, " +
                                    Hex(chosenLast) + " at its last character), " + Hex(before) +
                                    " before the click, " + Hex(unchosen) + " at the other answer. "
                                    "With a contrast colour scheme, try the course with the "
                                    "default scheme"));
}

// The essay box: made, typed into with real keys, read back with EditboxGetText, erased.
void TryEssay(const EditExports& edit, BoxHost& host, std::vector<CheckLine>* lines) {
    NoteStep(ESSAY_BOX);
    // The runtime is in front when a course makes an essay box; the box then takes the keys.
    const bool inFront = host.BringToFront();
    edit.display("", BOX_X, BOX_Y, BOX_HEIGHT, BOX_WIDTH, FACE, FONT_HEIGHT, 0, ESSAY_MODE, 0, "", 0);
    host.Pump(SETTLE_MS);
    HWND box = FindBox(host.MainWindow());
    auto done = [&](CheckLine line) {
        lines->push_back(line);
        edit.erase();
    };
    if (!box)
        return done(Failed(ESSAY_BOX, "EditboxDisplayfromVar made no essay box"));
    if (!inFront) {
        CheckLine line = Passed(ESSAY_BOX, "not typed into: another program keeps the front of the "
                                           "screen; close it and run the check again");
        line.verdict = Verdict::Warn;
        return done(line);
    }
    if (GetFocus() != box)
        return done(Failed(ESSAY_BOX, "the box does not have the keyboard when it is made"));
    if (!TypeKeys(TYPED))
        return done(Failed(ESSAY_BOX, "the system took no keys from the check (another program "
                                      "may be holding the input): run the check again"));
    host.PumpUntil(WAIT_MS, [&] { return GetWindowTextLengthA(box) >= lstrlenA(TYPED); });
    const std::string read = TakeStringResult(edit.getText(""));
    // Caps Lock may be on: the letters count, not their case.
    if (lstrcmpiA(read.c_str(), TYPED) != 0)
        return done(Failed(ESSAY_BOX, std::string("typed \"") + TYPED +
                                          "\" with real keys, but EditboxGetText read back \"" +
                                          read + "\""));
    done(Passed(ESSAY_BOX, std::string("typed \"") + TYPED +
                               "\" with real keys; EditboxGetText read it back"));
}

}  // namespace

std::vector<CheckLine> CheckBoxAtWork(HMODULE module) {
    EditExports edit;
    if (module) {
        edit.display = reinterpret_cast<DisplayFromVar>(GetProcAddress(module, "EditboxDisplayfromVar"));
        edit.erase = reinterpret_cast<NoArguments>(GetProcAddress(module, "EditboxErase"));
        edit.exists = reinterpret_cast<NoArguments>(GetProcAddress(module, "EditBoxExists"));
        edit.getText = reinterpret_cast<GetText>(GetProcAddress(module, "EditboxGetText"));
    }
    if (!edit.display || !edit.erase || !edit.exists || !edit.getText) {
        CheckLine line = Failed("text box", "not tried: edit.dll did not pass its check above");
        line.verdict = Verdict::Warn;
        return {line};
    }
    // The box would go to the first runtime window it finds, which might not be the check's.
    if (FindWindowA(HOST_MAIN_CLASS, nullptr) || FindWindowA(HOST_PRESENTATION_CLASS, nullptr))
        return {Failed("text box", "not tried: the course runtime is running (a window of class " +
                                       std::string(HOST_MAIN_CLASS) + " or " +
                                       HOST_PRESENTATION_CLASS +
                                       " is open); close it and run the check again")};

    COLORREF colours[SYSTEM_COLOURS];
    for (int i = 0; i < SYSTEM_COLOURS; ++i)
        colours[i] = GetSysColor(i);
    POINT pointer = {};
    GetCursorPos(&pointer);

    std::vector<CheckLine> lines;
    BoxHost host;
    std::string error;
    if (host.Create(&error)) {
        TryPassage(edit, host, &lines);
        TryEssay(edit, host, &lines);
        host.Destroy();
    } else {
        lines.push_back(Failed("text box", "not tried: " + error));
    }

    NoteStep(LEFT_BEHIND);
    std::string left;
    if (edit.exists())
        left += "; EditBoxExists still says 1";
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountLeft, reinterpret_cast<LPARAM>(&windows));
    if (windows)
        left += "; " + std::to_string(windows) + " window(s) of the check still open";
    int changed[SYSTEM_COLOURS];
    COLORREF back[SYSTEM_COLOURS];
    int count = 0;
    for (int i = 0; i < SYSTEM_COLOURS; ++i) {
        if (GetSysColor(i) != colours[i]) {
            left += "; system colour " + std::to_string(i) + " " + Hex(GetSysColor(i)) +
                    " instead of " + Hex(colours[i]);
            changed[count] = i;
            back[count++] = colours[i];
        }
    }
    if (count)
        SetSysColors(count, changed, back);
    SetCursorPos(pointer.x, pointer.y);
    if (left.empty())
        lines.push_back(Passed(LEFT_BEHIND, "nothing: no window, no changed system colour"));
    else
        lines.push_back(Failed(LEFT_BEHIND, left.substr(2) + (count ? " (put back now)" : "")));
    return lines;
}
