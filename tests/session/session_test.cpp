// Random sessions against edit.dll as the runtime loads it, with the box model beside it.
// Each step is done to the real box (clicks, keys and scrolls as the system delivers them to
// the window under the pointer or with the focus, calls as the runtime makes them), and then
// the model's account of it is compared with what the box shows: the results, the variables
// assigned and their order, the text, the selection, the focus, where every spot of the six
// lists is (read from the box's own list blocks), and what the box holds of the heap, GDI
// objects and device contexts (counting shims in the DLL's import table).
//
// A session that diverges is shrunk to the shortest steps that still diverge the same way and
// written as a course script that coursehost replays.
//
// SESSION_STEPS   steps of the fixed-seed session (300; a tenth of that in the emulated guest)
// SOAK_STEPS      run Sessions.Soak: this many steps in all, in sessions of random lengths
// SOAK_SEED       its seed (a random one otherwise)
// SOAK_OUT        folder for the script of a divergence (the current one otherwise)
// SOAK_SHOWN_OUT  how to name that folder in the report
// SOAK_SHRINK_SECONDS  how long shrinking may take (600)
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "edit/tests/host_windows.h"
#include "host/keys.h"
#include "tests/session/box_model.h"
#include "tests/session/course_script.h"
#include "tests/session/generator.h"
#include "tests/session/shrink.h"
#include "tests/session/steps.h"
#include "tests/support/gdi_shim.h"
#include "tests/support/import_shim.h"
#include "tests/support/patience.h"

namespace {

using namespace session;

// ---- edit.dll, its imports watched ----

std::vector<std::pair<HGLOBAL, SIZE_T>> allocations;  // every block the DLL asked for, in order
HGLOBAL WINAPI LoggedAlloc(UINT flags, SIZE_T size) {
    HGLOBAL block = heap_shim::Alloc(flags, size);
    if (block)
        allocations.push_back({block, size});
    return block;
}

std::vector<std::string> messageBoxes;
int WINAPI RecordedMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
    messageBoxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
    return IDOK;
}

using Display = LONG(WINAPI*)(const char*, LONG, LONG, LONG, LONG, const char*, LONG, LONG, LONG,
                              LONG, const char*, LONG);
using NoArguments = LONG(WINAPI*)();
using TextResult = HGLOBAL(WINAPI*)();
using TextArgument = LONG(WINAPI*)(const char*);
using TextToText = HGLOBAL(WINAPI*)(const char*);
using OneNumber = void(WINAPI*)(LONG);
using TwoNumbers = void(WINAPI*)(LONG, LONG);
using Notice = void(WINAPI*)();

struct Dll {
    HMODULE module = nullptr;
    bool shimmed = false;

    FARPROC Get(const char* name) const { return GetProcAddress(module, name); }
    void Load() {
        module = LoadLibraryA("edit.dll");
        if (!module)
            return;
        shimmed = ShimGlobalHeap(module) && ShimGdi(module) &&
                  PatchImport(module, "kernel32.dll", "GlobalAlloc", reinterpret_cast<void*>(LoggedAlloc));
        PatchImport(module, "user32.dll", "MessageBoxA", reinterpret_cast<void*>(RecordedMessageBox));
    }
    LONG Create(const BoxArgs& a) const {
        return reinterpret_cast<Display>(Get("EditboxDisplayfromVar"))(
            a.text.c_str(), a.x, a.y, a.height, a.width, a.font.c_str(), a.fontHeight, a.bold,
            a.mode, a.answer, a.replace.c_str(), a.replaceFlag);
    }
    LONG Erase() const { return reinterpret_cast<NoArguments>(Get("EditboxErase"))(); }
};
Dll dll;

// A string result, taken over as the runtime does: read, then freed through the shim.
Result TakeText(HGLOBAL handle) {
    Result r;
    r.kind = ResultKind::Text;
    r.null = handle == nullptr;
    if (handle) {
        if (const char* text = static_cast<const char*>(GlobalLock(handle)))
            r.text = text;
        GlobalUnlock(handle);
        TakeBackBlock(handle);
    }
    return r;
}

Result CallExport(const Step& step) {
    const char* name = CallName(step.call);
    const FARPROC f = dll.Get(name);
    Result r;
    r.kind = CallResult(step.call);
    switch (step.call) {
    case Call::Cut:
    case Call::Copy:
        return TakeText(reinterpret_cast<TextResult>(f)());
    case Call::GetText:
        return TakeText(reinterpret_cast<TextToText>(f)(step.text.c_str()));
    case Call::Paste:
    case Call::SetReplaceText:
        r.number = reinterpret_cast<TextArgument>(f)(step.text.c_str());
        return r;
    case Call::MakeLineVisible:
    case Call::MakeLineVisibleForceIt:
    case Call::SetKeyYellowBox:
    case Call::FreezeEssayBox:
        reinterpret_cast<OneNumber>(f)(step.a);
        return r;
    case Call::EssayBoxSetSel:
    case Call::SetBlueBox:
        reinterpret_cast<TwoNumbers>(f)(step.a, step.b);
        return r;
    case Call::HitNext:
        reinterpret_cast<Notice>(f)();
        return r;
    default:
        r.number = reinterpret_cast<NoArguments>(f)();
        return r;
    }
}

// ---- The box's control, asked directly (EditDlg's rules are not what is asked about) ----

HostWindows host;

LRESULT Ask(HWND box, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    static const WNDPROC editClass = [] {
        WNDCLASSA wc = {};
        GetClassInfoA(nullptr, "EDIT", &wc);
        return wc.lpfnWndProc;
    }();
    return CallWindowProcA(editClass, box, message, wParam, lParam);
}

HWND FindBox() {
    return FindBoxWindow(host.presentation);
}

std::string ControlText(HWND box) {
    const int length = static_cast<int>(Ask(box, WM_GETTEXTLENGTH));
    std::string text(length + 1, '\0');
    Ask(box, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(lstrlenA(text.c_str()));
    return text;
}

Selection ControlSelection(HWND box) {
    DWORD start = 0, end = 0;
    Ask(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

RECT FormatRect(HWND box) {
    RECT rect = {};
    Ask(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

constexpr int kLine = 16;  // every box of a session has a 16-pixel cell

// Where character p's line starts on the screen, if that line is shown whole.
bool CellOf(HWND box, int p, POINT* at) {
    const LRESULT pos = Ask(box, EM_POSFROMCHAR, p);
    if (pos == -1)
        return false;
    at->x = static_cast<short>(LOWORD(pos));
    at->y = static_cast<short>(HIWORD(pos));
    const RECT rect = FormatRect(box);
    return at->x >= rect.left && at->x < rect.right && at->y >= rect.top &&
           at->y + kLine <= rect.bottom;
}

View ViewOf(HWND box) {
    View view;
    if (!box)
        return view;
    const RECT rect = FormatRect(box);
    const int length = static_cast<int>(Ask(box, WM_GETTEXTLENGTH));
    const int lines = static_cast<int>(Ask(box, EM_GETLINECOUNT));
    const int top = static_cast<int>(Ask(box, EM_GETFIRSTVISIBLELINE));
    const int shown = (rect.bottom - rect.top) / kLine;
    const int last = std::min(lines - 1, top + shown - 1);
    view.lines = lines;
    if (last < top || length == 0)
        return view;
    view.first = static_cast<int>(Ask(box, EM_LINEINDEX, top));
    const int lastStart = static_cast<int>(Ask(box, EM_LINEINDEX, last));
    view.last = std::min(length - 1, lastStart + static_cast<int>(Ask(box, EM_LINELENGTH, lastStart)));
    return view;
}

// A point of the box's client area in presentation coordinates: the box stands at the
// creation's x and y there.
POINT Presentation(HWND box, POINT client, const BoxArgs& args) {
    RECT window = {};
    GetWindowRect(box, &window);
    POINT screen = client;
    ClientToScreen(box, &screen);
    return {args.x + screen.x - window.left, args.y + screen.y - window.top};
}

// ---- Input as the system delivers it ----

LPARAM KeyParam(const KeyStroke& key, bool up) {
    const LPARAM scan = MapVirtualKeyA(key.vk, MAPVK_VK_TO_VSC);
    return 1 | (scan << 16) | (key.extended ? 1 << 24 : 0) | (up ? static_cast<LPARAM>(0xC0000000u) : 0);
}

void SetKey(BYTE vk, bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    state[vk] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

void ClearKeys() {
    BYTE state[256] = {};
    SetKeyboardState(state);
}

// Keys pressed in order and let go in reverse, each message to the window with the focus; the
// last key's character made as the keyboard layout makes it.
void SendKeys(const std::string& combo) {
    std::vector<KeyStroke> keys;
    std::string error;
    if (!ParseKeyCombo(combo, &keys, &error))
        return;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SetKey(static_cast<BYTE>(keys[i].vk), true);
        if (HWND focus = GetFocus())
            SendMessageA(focus, WM_KEYDOWN, keys[i].vk, KeyParam(keys[i], false));
        if (i + 1 == keys.size()) {
            BYTE state[256];
            GetKeyboardState(state);
            WORD made = 0;
            const UINT scan = MapVirtualKeyA(keys[i].vk, MAPVK_VK_TO_VSC);
            if (ToAscii(keys[i].vk, scan, state, &made, 0) == 1)
                if (HWND focus = GetFocus())
                    SendMessageA(focus, WM_CHAR, made & 0xFF, KeyParam(keys[i], false));
        }
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        SetKey(static_cast<BYTE>(keys[i].vk), false);
        if (HWND focus = GetFocus())
            SendMessageA(focus, WM_KEYUP, keys[i].vk, KeyParam(keys[i], true));
    }
}

void SendClick(HWND box, POINT at, ClickHow how) {
    const LPARAM point = MAKELPARAM(at.x, at.y);
    if (how == ClickHow::Right) {
        SendMessageA(box, WM_RBUTTONDOWN, MK_RBUTTON, point);
        SendMessageA(box, WM_RBUTTONUP, 0, point);
        return;
    }
    const KeyStroke modifier = {static_cast<unsigned short>(how == ClickHow::Shift ? VK_SHIFT : VK_CONTROL), false};
    const bool modified = how == ClickHow::Shift || how == ClickHow::Ctrl;
    const WPARAM keys = how == ClickHow::Shift ? MK_SHIFT : how == ClickHow::Ctrl ? MK_CONTROL : 0;
    if (modified) {
        SetKey(static_cast<BYTE>(modifier.vk), true);
        if (HWND focus = GetFocus())
            SendMessageA(focus, WM_KEYDOWN, modifier.vk, KeyParam(modifier, false));
    }
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
    SendMessageA(box, WM_LBUTTONUP, keys, point);
    if (how == ClickHow::Double) {
        SendMessageA(box, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        SendMessageA(box, WM_LBUTTONUP, 0, point);
    }
    if (modified) {
        SetKey(static_cast<BYTE>(modifier.vk), false);
        if (HWND focus = GetFocus())
            SendMessageA(focus, WM_KEYUP, modifier.vk, KeyParam(modifier, true));
    }
}

// ---- The box's lists, read from its own blocks ----

// The six lists are made one after another at creation, each (2n + 1) words of n spots.
// Found among the blocks the creation asked for; -1 when they are not there.
int FindLists(const std::vector<std::pair<HGLOBAL, SIZE_T>>& made, const Lists& expected,
              std::size_t from) {
    for (std::size_t i = from; i + kListKinds <= made.size(); ++i) {
        bool all = true;
        for (int kind = 0; kind < kListKinds && all; ++kind)
            all = made[i + kind].second == (2 * expected.of[kind].size() + 1) * sizeof(std::int32_t);
        if (all)
            return static_cast<int>(i);
    }
    return -1;
}

bool ReadList(HGLOBAL block, std::vector<Spot>* spots) {
    const auto* words = static_cast<const std::int32_t*>(GlobalLock(block));
    if (!words)
        return false;
    spots->clear();
    for (int i = 1; i <= words[0]; ++i)
        spots->push_back({words[2 * i - 1], words[2 * i]});
    GlobalUnlock(block);
    return true;
}

// ---- A session ----

struct Divergence {
    std::string kind;    // what kind of check failed: the shrinking keeps to it
    std::string detail;
    bool visible = true;  // a course script shows it
    int step = -1;
};

struct SessionRun {
    std::vector<Step> steps;        // as run (generated ones included)
    std::vector<ScriptStep> done;   // the steps that did something, as a script writes them
    std::vector<Divergence> found;  // the first visible one, or the invisible ones before it
    FinalState final;
    Divergence reported() const {
        for (const Divergence& d : found)
            if (d.visible)
                return d;
        return found.empty() ? Divergence{} : found.front();
    }
};

const char* const kListNames[kListKinds] = {"answer spot", "insertion box", "underline",
                                            "bold stretch", "shade", "arrow mark"};

std::string SpotText(Spot s) {
    return "(" + std::to_string(s.lo) + ", " + std::to_string(s.hi) + ")";
}

class Session {
public:
    // Runs the steps given, or when `generate` is set, `count` steps from `rng`.
    SessionRun Go(std::vector<Step> given, Rng* generate, int count) {
        CleanSlate();
        SessionRun run;
        int grace = -1;  // steps left to run after an invisible divergence
        const int total = generate ? count : static_cast<int>(given.size());
        for (int i = 0; i < total; ++i) {
            Step step = generate ? (i == 0 ? Create(RandomBox(*generate))
                                           : NextStep(*generate, model_, ViewOf(box_)))
                                 : given[i];
            run.steps.push_back(step);
            const std::size_t before = run.found.size();
            DoStep(step, i, &run);
            bool visible = false;
            for (std::size_t k = before; k < run.found.size(); ++k)
                visible = visible || run.found[k].visible;
            if (visible)
                break;
            if (run.found.size() > before && grace < 0)
                grace = 40;  // it may yet show: a swapped mark shows when its answer is given back
            if (grace >= 0 && grace-- == 0)
                break;
        }
        run.final = Final();
        return run;
    }

private:
    void CleanSlate() {
        // An erase resets what outlives a box (the key, the freezes, a stored replace text)
        // when a box is up; without one, a box is made to be erased. The first also makes the
        // runtime's window known to the DLL from here on.
        if (!(model_.boxUp() && box_) && (model_.keepsSomething() || !stepsRun_ || diverged_))
            dll.Create(BoxArgs{});
        dll.Erase();
        Pump();
        ClearKeys();
        if (OpenClipboard(host.presentation)) {
            EmptyClipboard();
            CloseClipboard();
        }
        SetFocus(host.presentation);
        HostWindows::assignments.clear();
        messageBoxes.clear();
        allocations.clear();
        ResetHeapShim();
        // With every box erased the DLL holds nothing: what a run before leaked is its own
        // finding, not this one's.
        heap_shim::state().live.clear();
        gdi_shim::state().live.clear();
        gdi_shim::state().contexts.clear();
        gdi_shim::state().leftSelected.clear();
        gdi_shim::state().strayFrees = gdi_shim::state().failedDeletes = 0;
        model_ = BoxModel();
        box_ = nullptr;
        lists_ = -1;
        values_.clear();
        boxValues_.clear();
        pixels_.clear();
        hostGone_ = false;
    }

    void Diverge(SessionRun* run, int step, const std::string& kind, const std::string& detail,
                 bool visible) {
        diverged_ = true;
        run->found.push_back({kind, detail, visible && !hostGone_, step});
    }

    void DoStep(const Step& step, int index, SessionRun* run) {
        ScriptStep done;
        done.step = step;
        Layout layout;
        HostWindows::assignments.clear();
        const std::size_t madeBefore = allocations.size();
        if (!model_.Applies(step))
            return;
        ++stepsRun_;
        const auto started = std::chrono::steady_clock::now();
        switch (step.action) {
        case Action::Create:
            done.result.kind = ResultKind::Number;
            done.result.number = dll.Create(step.args);
            break;
        case Action::Call:
            if (step.call == Call::MakeLineVisible || step.call == Call::MakeLineVisibleForceIt)
                layout.lineIndex = box_ && step.a > 0
                                       ? static_cast<int>(Ask(box_, EM_LINEINDEX, step.a - 1))
                                       : -1;
            done.result = CallExport(step);
            break;
        case Action::Click: {
            POINT cell;
            if (!box_ || !CellOf(box_, step.a, &cell))
                return;  // not on the screen: nothing to click
            const POINT at = {cell.x + 1, cell.y + kLine / 2};
            layout.caret = LOWORD(Ask(box_, EM_CHARFROMPOS, 0, MAKELPARAM(at.x, at.y)));
            const POINT shown = Presentation(box_, at, model_.args());
            done.x = shown.x;
            done.y = shown.y;
            SendClick(box_, at, step.how);
            break;
        }
        case Action::Key:
            SendKeys(step.text);
            break;
        case Action::HostGone:
            host.Close();
            host.Open();
            SetFocus(host.presentation);
            hostGone_ = true;
            break;
        case Action::Scroll: {
            if (!box_)
                return;
            RECT client = {};
            GetClientRect(box_, &client);
            const POINT shown = Presentation(box_, {client.right / 2, client.bottom / 2}, model_.args());
            done.x = shown.x;
            done.y = shown.y;
            for (int i = 0; i < std::abs(step.a); ++i)
                SendMessageA(box_, WM_VSCROLL, step.a < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            SendMessageA(box_, WM_VSCROLL, SB_ENDSCROLL, 0);
            break;
        }
        }
        Pump();
        if (step.action == Action::Create || step.action == Action::HostGone ||
            (step.action == Action::Call && step.call == Call::Erase))
            box_ = FindBox();
        if (box_ && !IsWindow(box_))
            box_ = nullptr;
        if (box_)
            layout.after = ControlSelection(box_);

        const Expectation e = model_.Apply(step, layout);
        const Result got = done.result;
        done.result = e.result;  // what the script checks is what the model says
        run->done.push_back(done);

        if (step.action == Action::Create && model_.mode() == 0)
            lists_ = FindLists(allocations, model_.creationLists(), madeBefore);
        if (!model_.boxUp())
            lists_ = -1;
        Check(step, index, e, got, run);
        const int action = static_cast<int>(step.action);
        seconds_[action] += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ++counts_[action];
    }

public:
    // Milliseconds a step of each kind took, on average, steps and checks included, and how
    // many were done.
    std::string Timing() const {
        static const char* const names[] = {"create", "call", "click", "key", "scroll", "host gone"};
        std::string out;
        for (int i = 0; i < 6; ++i)
            if (counts_[i])
                out += std::string(out.empty() ? "" : ", ") + names[i] + " " +
                       std::to_string(static_cast<int>(1000 * seconds_[i] / counts_[i])) + " ms (" +
                       std::to_string(counts_[i]) + ")";
        return out;
    }

private:

    void Check(const Step& step, int index, const Expectation& e, const Result& got, SessionRun* run) {
        const std::string at = Describe(step);
        // What the call returned.
        if (step.action == Action::Call || step.action == Action::Create) {
            const bool same = got.kind != ResultKind::Text
                                  ? got.number == e.result.number || e.result.kind == ResultKind::None
                                  : got.null == e.result.null && got.text == e.result.text;
            if (!same)
                Diverge(run, index, "result", at + " returned " + Describe(got) + ", not " + Describe(e.result), true);
        }
        CheckAssignments(e, index, at, run);
        // The box itself.
        const bool up = box_ != nullptr;
        if (up != model_.boxUp())
            Diverge(run, index, "box", at + (up ? ": a box is up" : ": no box is up"), true);
        if (up && model_.boxUp()) {
            const std::string text = ControlText(box_);
            if (text != model_.text())
                Diverge(run, index, "text", at + ": the box shows " + Quote(text) + ", not " + Quote(model_.text()), true);
            const Selection sel = ControlSelection(box_);
            if (sel != model_.selection())
                Diverge(run, index, "selection",
                        at + ": selection " + std::to_string(sel.start) + ".." + std::to_string(sel.end) +
                            ", not " + std::to_string(model_.selection().start) + ".." +
                            std::to_string(model_.selection().end), true);
            const bool focused = GetFocus() == box_;
            if (focused != model_.focusInBox())
                Diverge(run, index, "focus", at + (focused ? ": the box has the keyboard" : ": the box lost the keyboard"), true);
            if (model_.mode() == 0)
                CheckLists(index, at, run);
        }
        CheckHoldings(index, at, run);
    }

    // The assignments in order; the scroll state apart, since a paint comes when the system
    // sends it: at least one after the step's other assignments where the step repaints the
    // passage, and the last one telling where the passage stands now.
    void CheckAssignments(const Expectation& e, int index, const std::string& at, SessionRun* run) {
        const std::vector<HostRecord>& seen = HostWindows::assignments;
        std::vector<Assignment> others;
        int lastOther = -1, lastPaint = -1;
        ScrollState painted;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].name == "scrollMonitor") {
                if (i + 2 >= seen.size() || seen[i + 1].name != "scrollTopLine" ||
                    seen[i + 2].name != "scrollBottomLine") {
                    Diverge(run, index, "assignments", at + ": a scroll state without its lines", true);
                    return;
                }
                painted = {seen[i].value, std::atoi(seen[i + 1].value.c_str()), std::atoi(seen[i + 2].value.c_str())};
                lastPaint = static_cast<int>(i);
                i += 2;
                continue;
            }
            others.push_back({seen[i].name, seen[i].kind == HOSTVAR_NUMBER, seen[i].value});
            lastOther = static_cast<int>(i);
        }
        auto list = [](const std::vector<Assignment>& all) {
            std::string text;
            for (const Assignment& a : all)
                text += (text.empty() ? "" : "; ") + Describe(a);
            return text.empty() ? std::string("nothing") : text;
        };
        for (const Assignment& a : e.assignments)
            values_[a.name] = a;
        for (const Assignment& a : others)
            boxValues_[a.name] = a;
        if (others != e.assignments) {
            // A course sees the last value of each; the order and repeats only here.
            Diverge(run, index, "assignments",
                    at + ": assigned " + list(others) + ", not " + list(e.assignments),
                    !SameValues());
        }
        const bool passageUp = box_ && model_.boxUp() && model_.mode() == 0;
        if (lastPaint >= 0 && !passageUp)
            Diverge(run, index, "assignments", at + ": a scroll state without a passage box", true);
        if (passageUp && e.paints && (lastPaint < 0 || lastPaint < lastOther))
            Diverge(run, index, "paint", at + ": no scroll state after the repaint", true);
        if (passageUp && lastPaint >= 0) {
            const RECT rect = FormatRect(box_);
            const ScrollState now = ExpectedScrollState(
                rect.bottom - rect.top, static_cast<int>(Ask(box_, EM_LINEFROMCHAR, model_.passageLength())),
                static_cast<int>(Ask(box_, EM_GETFIRSTVISIBLELINE)));
            boxValues_["scrollMonitor"] = {"scrollMonitor", false, painted.monitor};
            boxValues_["scrollTopLine"] = {"scrollTopLine", true, std::to_string(painted.top)};
            boxValues_["scrollBottomLine"] = {"scrollBottomLine", true, std::to_string(painted.bottom)};
            values_["scrollMonitor"] = {"scrollMonitor", false, now.monitor};
            values_["scrollTopLine"] = {"scrollTopLine", true, std::to_string(now.top)};
            values_["scrollBottomLine"] = {"scrollBottomLine", true, std::to_string(now.bottom)};
            if (painted.monitor != now.monitor || painted.top != now.top || painted.bottom != now.bottom)
                Diverge(run, index, "scroll state",
                        at + ": scroll state " + painted.monitor + " " + std::to_string(painted.top) + "-" +
                            std::to_string(painted.bottom) + ", not " + now.monitor + " " +
                            std::to_string(now.top) + "-" + std::to_string(now.bottom), true);
        }
    }

    bool SameValues() const {
        if (values_.size() != boxValues_.size())
            return false;
        for (const auto& [name, a] : values_) {
            const auto found = boxValues_.find(name);
            if (found == boxValues_.end() || !(found->second == a))
                return false;
        }
        return true;
    }

    // Every spot inside the text and each list in text order; every entry where the model
    // puts it. A wrong place shows where its decoration is painted over other characters, or
    // missing from its own: those characters' ground is what a script checks.
    void CheckLists(int index, const std::string& at, SessionRun* run) {
        if (lists_ < 0) {
            Diverge(run, index, "lists", at + ": the passage's six lists were not found", false);
            return;
        }
        Lists actual;
        const int length = static_cast<int>(model_.text().size());
        std::string wrong;
        for (int kind = 0; kind < kListKinds; ++kind) {
            if (!ReadList(allocations[lists_ + kind].first, &actual.of[kind]) ||
                actual.of[kind].size() != model_.creationLists().of[kind].size()) {
                Diverge(run, index, "lists", at + ": the " + kListNames[kind] + " list lost its count", false);
                return;
            }
            const std::vector<SpotRule> rules = model_.rules(static_cast<ListKind>(kind));
            int lastLo = -1, lastHi = 0;
            for (std::size_t j = 0; j < rules.size(); ++j) {
                const Spot s = actual.of[kind][j];
                const SpotRule& rule = rules[j];
                const std::string name = std::string(kListNames[kind]) + " " + std::to_string(j + 1) + " " + SpotText(s);
                if (!rule.recorded) {
                    if (s.lo != rule.spot.lo || s.hi != rule.spot.hi)
                        wrong += "; unrecorded " + name + " moved";
                    continue;
                }
                // Set aside: no place in the text while its words are swapped out.
                const bool aside = kind != Answers && IsSetAside(s);
                const bool inside = aside              ? true
                                    : kind == Answers  ? 0 <= s.lo && s.lo <= s.hi && s.hi <= length
                                    : kind == Arrows ? 0 <= s.lo && s.lo <= length
                                                     : 0 <= s.lo && s.lo <= length && s.hi >= s.lo - 1 && s.hi < length;
                if (!inside)
                    wrong += "; " + name + " outside the text";
                if (!aside && (s.lo < lastLo || (kind == Answers && s.lo < lastHi)))
                    wrong += "; " + name + " out of order";
                if (!aside) {
                    lastLo = s.lo;
                    lastHi = s.hi;
                }
                if (!rule.holds(s))
                    wrong += "; " + name + " should be " +
                             (rule.exact() ? SpotText({rule.loMin, rule.hiMin})
                                           : "from " + std::to_string(rule.loMin) + ".." + std::to_string(rule.loMax) +
                                                 " to " + std::to_string(rule.hiMin) + ".." + std::to_string(rule.hiMax));
            }
        }
        if (wrong.empty())
            return;
        // Which characters' ground differs, on lines shown whole.
        std::vector<PixelCheck> pixels = GroundChecks(actual);
        const bool visible = !pixels.empty();
        if (visible)
            pixels_ = pixels;
        Diverge(run, index, visible ? "lists, shown" : "lists", at + ": " + wrong.substr(2), visible);
    }

    // Where the box's lists as they are paint otherwise than the model's would, on the lines
    // shown whole: a cell's ground (its second row) and the underline rule under it (the second
    // row of the line below). A few such cells are what a script checks.
    std::vector<PixelCheck> GroundChecks(const Lists& actual) {
        std::vector<PixelCheck> checks;
        if (model_.screenStale())
            return checks;
        const int lines = static_cast<int>(Ask(box_, EM_GETLINECOUNT));
        const RECT rect = FormatRect(box_);
        auto lineOf = [&](int p) { return static_cast<int>(Ask(box_, EM_LINEFROMCHAR, std::max(0, p))); };
        auto actuallyUnderlined = [&](int p) {
            for (const Spot& u : actual.of[Underlines])
                if (IsRecorded(u) && u.lo <= p && p <= u.hi)
                    return true;
            return false;
        };
        // A line whose line above has any underline, known or not, gets a rule in the row its
        // ground is looked at: left out.
        std::vector<bool> ruled(lines + 2, false);
        auto rule = [&](int lo, int hi) {
            if (hi < lo)
                return;
            for (int l = lineOf(lo); l <= lineOf(hi) && l + 1 <= lines; ++l)
                ruled[l + 1] = true;
        };
        for (const Spot& u : actual.of[Underlines])
            if (IsRecorded(u))
                rule(u.lo, u.hi);
        for (const SpotRule& r : model_.rules(Underlines))
            if (r.recorded && !r.aside)
                rule(r.loMin, r.hiMax);
        const Spot swapped = model_.shownAnswer() ? model_.answer(model_.shownAnswer()) : Spot{0, -1};
        const View view = ViewOf(box_);
        const std::string& text = model_.text();
        auto ground = [&](int p, Ground* want, Ground* have) {
            *want = model_.ground(p);
            *have = GroundAt(actual, model_.currentAnswer(), model_.keyYellowBox(), p);
        };
        auto check = [&](int p, POINT cell, int dx, int dy, std::uint32_t colour, bool equal,
                         const std::string& what) {
            const POINT shown = Presentation(box_, {cell.x + dx, cell.y + dy}, model_.args());
            checks.push_back({shown.x, shown.y, p, dx, dy, colour, equal, what});
        };
        for (int p = view.first; p <= view.last && checks.size() < 4; ++p) {
            if (text[p] == '\r' || text[p] == '\n')
                continue;
            POINT cell;
            if (!CellOf(box_, p, &cell))
                continue;
            const std::string character = "character " + std::to_string(p) + " " + Quote(std::string(1, text[p]));
            Ground want, have;
            ground(p, &want, &have);
            if (!ruled[lineOf(p)] && want != Ground::Unknown && want != have) {
                const bool plain = want == Ground::Plain;
                check(p, cell, 1, 1, GroundColour(plain ? have : want), !plain,
                      character + (plain ? ": nothing of the box's drawn on its ground" : ": its ground as the model has it"));
            }
            // The underline rule, in the second row of the line below, where nothing black is.
            const bool outsideSwap = p < swapped.lo || p >= swapped.hi;
            const bool underline = model_.underlined(p);
            if (!outsideSwap || underline == actuallyUnderlined(p) || cell.y + kLine + 2 > rect.bottom)
                continue;
            const POINT below = {cell.x + 1, cell.y + kLine + 1};
            const int under = LOWORD(Ask(box_, EM_CHARFROMPOS, 0, MAKELPARAM(below.x, below.y)));
            Ground wantBelow, haveBelow;
            ground(under, &wantBelow, &haveBelow);
            if (wantBelow == Ground::Answer || haveBelow == Ground::Answer || wantBelow == Ground::Unknown)
                continue;
            check(p, cell, 1, kLine + 1, 0x000000, underline, character + (underline ? ": underlined" : ": not underlined"));
        }
        return checks;
    }

    // What the DLL holds: no guard written over, every context given back clean, no message
    // box; with no box up nothing but a stored replace text, with one up its font.
    void CheckHoldings(int index, const std::string& at, SessionRun* run) {
        const heap_shim::State& heap = heap_shim::state();
        if (heap.overruns || heap.badFrees)
            Diverge(run, index, "heap", at + ": " + (heap.overruns ? "a block written past its end" : "a stray free"), false);
        gdi_shim::State& gdi = gdi_shim::state();
        if (!gdi.leftSelected.empty()) {
            Diverge(run, index, "device context", at + ": " + gdi.leftSelected.front(), false);
            gdi.leftSelected.clear();
        }
        if (gdi.strayFrees || gdi.failedDeletes)
            Diverge(run, index, "gdi", at + ": a " + (gdi.failedDeletes ? "failed DeleteObject" : "stray free"), false);
        if (!gdi.contexts.empty())
            Diverge(run, index, "device context", at + ": a context kept after the step", false);
        if (!messageBoxes.empty())
            Diverge(run, index, "message box", at + ": " + messageBoxes.front(), true);
        if (!model_.boxUp() && model_.blocksWithoutBox() >= 0) {
            if (LiveBlocks() != static_cast<std::size_t>(model_.blocksWithoutBox()))
                Diverge(run, index, "leak", at + ": " + std::to_string(LiveBlocks()) + " blocks held with no box up, not " +
                                            std::to_string(model_.blocksWithoutBox()), false);
            if (!gdi.live.empty())
                Diverge(run, index, "leak", at + ": " + std::to_string(gdi.live.size()) + " GDI objects held with no box up", false);
        } else if (model_.boxUp() && gdi.live.size() != 1) {
            Diverge(run, index, "leak", at + ": " + std::to_string(gdi.live.size()) + " GDI objects held, not the box's font", false);
        }
        // Counted once.
        heap_shim::state().overruns = heap_shim::state().badFrees = 0;
        gdi.strayFrees = gdi.failedDeletes = 0;
        messageBoxes.clear();
    }

    FinalState Final() {
        FinalState final;
        final.boxUp = model_.boxUp();
        final.text = model_.text();
        final.selection = model_.selection();
        final.focusInBox = model_.focusInBox();
        final.answer = model_.currentAnswer();
        final.pixels = pixels_;
        for (const std::string& name : BoxVariables()) {
            if (values_.count(name))
                final.values.push_back(values_[name]);
            else
                final.unassigned.push_back(name);
        }
        return final;
    }

    BoxModel model_;
    HWND box_ = nullptr;
    int lists_ = -1;
    std::map<std::string, Assignment> values_;  // the model's last value of each variable
    std::map<std::string, Assignment> boxValues_;  // the box's
    std::vector<PixelCheck> pixels_;
    long stepsRun_ = 0;
    bool diverged_ = false;
    double seconds_[6] = {};
    long counts_[6] = {};
    bool hostGone_ = false;  // the session destroyed the runtime's window: no script follows it
};

// ---- Shrinking and the script ----

std::string WriteScript(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder.empty() ? name : folder + "\\" + name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return name;
}

std::string Env(const char* name, const std::string& fallback = "") {
    char value[1024] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length && length < sizeof value ? std::string(value) : fallback;
}

struct Shrunk {
    SessionRun run;
    int tries = 0;
    double seconds = 0;
};

Shrunk ShrinkRun(Session& session, const SessionRun& failed, double budgetSeconds) {
    const Divergence target = failed.reported();
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The steps up to the reported divergence, and the same kind of divergence, seen the same
    // way (shown to a script or not).
    std::vector<Step> steps(failed.steps.begin(), failed.steps.begin() + target.step + 1);
    auto fails = [&](const std::vector<Step>& candidate) {
        if (candidate.empty() || candidate.front().action != Action::Create)
            return false;
        const Divergence d = session.Go(candidate, nullptr, 0).reported();
        return d.step >= 0 && d.kind == target.kind && d.visible == target.visible;
    };
    Shrunk shrunk;
    steps = Shrink(steps, fails, [&] { return elapsed() > budgetSeconds; }, &shrunk.tries);
    shrunk.run = session.Go(steps, nullptr, 0);
    shrunk.seconds = elapsed();
    return shrunk;
}

std::string ScriptFor(const Shrunk& shrunk, const std::string& origin, int originalSteps) {
    const Divergence d = shrunk.run.reported();
    std::vector<std::string> about = {
        "Found by the random sessions of the box model (" + origin + "), shrunk from " +
            std::to_string(originalSteps) + " steps to " + std::to_string(shrunk.run.done.size()) + ":",
        d.detail,
    };
    if (!d.visible)
        about.push_back("Not something a course script can see (" + d.kind + "): the session shows it.");
    return CourseScript(about, shrunk.run.done, shrunk.run.final);
}

Session& TheSession() {
    static Session session;
    return session;
}

class Sessions : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        dll.Load();
        host.Open();
    }
    static void TearDownTestSuite() { host.Close(); }
    void SetUp() override {
        ASSERT_NE(nullptr, dll.module) << "edit.dll did not load";
        ASSERT_TRUE(dll.shimmed) << "edit.dll's imports could not be watched";
    }
};

void Report(const SessionRun& failed, const std::string& origin, int steps, double budget,
            std::string* line) {
    const Shrunk shrunk = ShrinkRun(TheSession(), failed, budget);
    const std::string script = ScriptFor(shrunk, origin, steps);
    const std::string name = "session-" + std::to_string(GetTickCount()) + ".course";
    WriteScript(Env("SOAK_OUT"), name, script);
    const std::string shown = Env("SOAK_SHOWN_OUT");
    std::printf("%s\nshrunk in %d tries, %.0f s:\n%s\n", origin.c_str(), shrunk.tries, shrunk.seconds, script.c_str());
    *line = "script " + (shown.empty() ? name : shown + "/" + name);
}

TEST_F(Sessions, ShortRunWithAFixedSeed) {
    const int steps = std::atoi(Env("SESSION_STEPS", TestTimeScale() > 1 ? "30" : "300").c_str());
    const std::uint64_t seed = 20261217;
    Rng rng(seed);
    int done = 0;
    for (int session = 1; done < steps; ++session) {
        const int length = std::min(steps - done, rng.Between(30, 150));
        Rng own(rng.Next());
        const SessionRun run = TheSession().Go({}, &own, length);
        done += length;
        if (!run.found.empty()) {
            std::string line;
            const Divergence d = run.reported();
            // A minute's shrinking: make check does not wait for the soak's ten.
            Report(run, "seed " + std::to_string(seed) + ", session " + std::to_string(session),
                   d.step + 1, 60, &line);
            FAIL() << "session " << session << ", step " << d.step + 1 << " (" << d.kind << "): " << d.detail << "; " << line;
        }
    }
}

TEST_F(Sessions, Soak) {
    const int steps = std::atoi(Env("SOAK_STEPS", "0").c_str());
    if (steps <= 0)
        GTEST_SKIP() << "SOAK_STEPS is not set";
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const std::string seedText = Env("SOAK_SEED", std::to_string(static_cast<unsigned>(now.QuadPart % 1000000007)));
    const std::uint64_t seed = std::strtoull(seedText.c_str(), nullptr, 10);
    Rng rng(seed);
    int done = 0, sessions = 0;
    const auto start = std::chrono::steady_clock::now();
    std::string outcome = "no divergence";
    while (done < steps) {
        ++sessions;
        const int length = std::min(steps - done, rng.Between(30, 400));
        Rng own(rng.Next());
        const SessionRun run = TheSession().Go({}, &own, length);
        if (!run.found.empty()) {
            const Divergence d = run.reported();
            done += d.step + 1;
            std::string line;
            Report(run, "seed " + seedText + ", session " + std::to_string(sessions), d.step + 1,
                   std::atof(Env("SOAK_SHRINK_SECONDS", "600").c_str()), &line);
            outcome = "divergence at session " + std::to_string(sessions) + ", step " +
                      std::to_string(d.step + 1) + " (" + d.kind + "): " + d.detail + "; " + line;
            break;
        }
        done += length;
        if (sessions % 20 == 0)
            std::printf("soak: %d steps, %d sessions, %.0f s\n", done, sessions,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::fflush(stdout);
    }
    std::printf("soak: a step took on average: %s\n", TheSession().Timing().c_str());
    std::printf("soak: %d steps, %d sessions, seed %s: %s\n", done, sessions, seedText.c_str(), outcome.c_str());
    std::fflush(stdout);
    EXPECT_EQ("no divergence", outcome);
}

}  // namespace
