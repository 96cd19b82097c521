#include "tests/session/session_run.h"

#include <chrono>
#include <cstdlib>

#include "tests/session/session_control.h"
#include "tests/session/session_dll.h"
#include "tests/support/gdi_shim.h"
#include "tests/support/import_shim.h"

namespace session {

Divergence SessionRun::reported() const {
    for (const Divergence& d : found)
        if (d.visible)
            return d;
    return found.empty() ? Divergence{} : found.front();
}

SessionRun Session::Go(std::vector<Step> given, Rng* generate, int count) {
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

std::string Session::Timing() const {
    static const char* const names[] = {"create", "call", "click", "key", "scroll", "host gone"};
    std::string out;
    for (int i = 0; i < 6; ++i)
        if (counts_[i])
            out += std::string(out.empty() ? "" : ", ") + names[i] + " " +
                   std::to_string(static_cast<int>(1000 * seconds_[i] / counts_[i])) + " ms (" +
                   std::to_string(counts_[i]) + ")";
    return out + "; handlers " + std::to_string(handlersRan_) + " ran of " +
           std::to_string(handlersArmed_);
}

void Session::CleanSlate() {
    // An erase resets what outlives a box (the key, the freezes, a stored replace text)
    // when a box is up; without one, a box is made to be erased. The first also makes the
    // runtime's window known to the DLL from here on.
    Disarm();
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

void Session::Diverge(SessionRun* run, int step, const std::string& kind,
                      const std::string& detail, bool visible) {
    diverged_ = true;
    run->found.push_back({kind, detail, visible && !hostGone_, step});
}

void Session::DoStep(const Step& step, int index, SessionRun* run) {
    ScriptStep done;
    done.step = step;
    Layout layout;
    HostWindows::assignments.clear();
    const std::size_t madeBefore = allocations.size();
    const int serialBefore = model_.boxSerial();
    if (!model_.Applies(step))
        return;
    ++stepsRun_;
    const auto started = std::chrono::steady_clock::now();
    Arm(step);
    switch (step.action) {
    case Action::Create:
    case Action::Call:
        if (step.call == Call::MakeLineVisible || step.call == Call::MakeLineVisibleForceIt)
            layout.lineIndex = box_ && step.a > 0
                                   ? static_cast<int>(Ask(box_, EM_LINEINDEX, step.a - 1))
                                   : -1;
        done.result = CallExport(step);
        break;
    case Action::Click: {
        POINT cell;
        if (!box_ || !CellOf(box_, step.a, &cell)) {
            Disarm();
            return;  // not on the screen: nothing to click
        }
        const POINT at = {cell.x + 1, cell.y + kCellHeight / 2};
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
        OpenRuntime();
        SetFocus(host.presentation);
        hostGone_ = true;
        break;
    case Action::Scroll: {
        if (!box_) {
            Disarm();
            return;
        }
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
    const HandlerRun handler = Disarm();
    handlersArmed_ += step.then.empty() ? 0 : 1;
    handlersRan_ += handler.ran ? 1 : 0;
    layout.paintRanHandler = handler.ran && IsScrollVariable(step.on);
    if (step.action == Action::Create || step.action == Action::HostGone || !step.then.empty() ||
        (step.action == Action::Call && step.call == Call::Erase))
        box_ = FindBoxWindow(host.presentation);
    if (box_ && !IsWindow(box_))
        box_ = nullptr;
    if (box_)
        layout.after = ControlSelection(box_);

    const Expectation e = model_.Apply(step, layout);
    const Result got = done.result;
    done.result = e.result;  // what the script checks is what the model says
    done.handlerResult = e.handler.result;
    run->done.push_back(done);

    // A passage box made in this step, by the step or by its handler: its lists are the last
    // six of their sizes made since.
    if (model_.boxSerial() != serialBefore && model_.boxUp() && model_.mode() == 0)
        lists_ = FindLists(allocations, model_.creationLists(), madeBefore);
    if (!model_.boxUp())
        lists_ = -1;
    Check(step, index, e, got, handler, run);
    const int action = static_cast<int>(step.action);
    seconds_[action] += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++counts_[action];
}

}  // namespace session
