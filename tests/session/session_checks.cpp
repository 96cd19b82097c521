// After each step of a session: the model's account against what the box shows and holds.
#include "tests/session/session_run.h"

#include <cstdlib>
#include <set>

#include "tests/session/ground.h"
#include "tests/session/session_control.h"
#include "tests/session/session_dll.h"
#include "tests/support/gdi_shim.h"
#include "tests/support/import_shim.h"

namespace session {

namespace {

// Indexed by ListKind, so the names must stay in the order of that enum.
const char* const kListNames[kListKinds] = {"answer spot", "insertion box", "underline",
                                            "bold stretch", "shade", "arrow mark"};

// Joins the descriptions with "; " for a message. An empty list reads "nothing", so the report
// still makes sense when one side assigned nothing.
std::string List(const std::vector<Assignment>& all) {
    std::string text;
    for (const Assignment& a : all)
        text += (text.empty() ? "" : "; ") + Describe(a);
    return text.empty() ? std::string("nothing") : text;
}

}  // namespace

// Records a divergence for each difference and carries on, so one step can yield several. The
// assignments and the holdings are checked whether or not a box is up, because both keep state
// that the next step's check builds on.
void Session::Check(const Step& step, int index, const Expectation& e, const Result& got,
                    const HandlerRun& handler, SessionRun* run) {
    const std::string at = Describe(step);
    // What the call returned.
    if ((step.action == Action::Call || step.action == Action::Create) && !SameResult(got, e.result))
        Diverge(run, index, "result", at + " returned " + Describe(got) + ", not " + Describe(e.result), true);
    // The handler: run inside the assignment it waits for, or not at all, and its call's result.
    if (handler.ran != e.handler.ran)
        Diverge(run, index, "handler", at + ": the handler " + (handler.ran ? "ran" : "did not run"), true);
    else if (handler.ran && !SameResult(handler.result, e.handler.result))
        Diverge(run, index, "handler", at + ": the handler's call returned " + Describe(handler.result) +
                                           ", not " + Describe(e.handler.result), true);
    CheckAssignments(e, handler, index, at, run);
    // The box itself.
    const bool up = box_ != nullptr;
    if (up != model_.boxUp())
        Diverge(run, index, "box", at + (up ? ": a box is up" : ": no box is up"), true);
    // With a box on one side only, the mismatch is already recorded and there is nothing to
    // compare. box_ may then be null, and the calls below need a window.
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
        // Mode 0 is the one in which the box holds a passage, and so the six lists.
        if (model_.mode() == 0)
            CheckLists(index, at, run);
    }
    // Comes last because it also resets the shims' counters and the message boxes for the next
    // step.
    CheckHoldings(index, at, run);
}

// The assignments in order, the handler's among them where it ran; the scroll state apart,
// since a paint comes when the system sends it: at least one after the step's other
// assignments where the step repaints the passage, and the last one telling where the passage
// stands now. A scroll state is three assignments in a row, but for a handler run inside it.
void Session::CheckAssignments(const Expectation& e, const HandlerRun& handler, int index,
                               const std::string& at, SessionRun* run) {
    const std::vector<HostRecord>& seen = HostWindows::assignments;
    // The handler's range is half open: from 2 to 5 it covers assignments 2, 3 and 4.
    auto handlers = [&](std::size_t i) { return handler.ran && handler.from <= i && i < handler.to; };
    std::set<std::size_t> scroll;
    int lastPaint = -1;
    ScrollState painted;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].name != "scrollMonitor" || scroll.count(i))
            continue;
        // Finds the two assignments that complete this scroll state. For a state begun outside the
        // handler, the handler's assignments are stepped over: with monitor at 0, the handler's at
        // 1 and the lines at 2 and 3, next becomes 2 and 3. A state begun inside the handler takes
        // whatever two follow it.
        std::size_t next[2] = {}, found = 0;
        for (std::size_t j = i + 1; j < seen.size() && found < 2; ++j)
            if (!handlers(j) || handlers(i))
                next[found++] = j;
        // An incomplete state ends the whole check, since the rest could no longer be split into
        // paints and other assignments. Neither value map takes in this step then.
        if (found < 2 || seen[next[0]].name != "scrollTopLine" || seen[next[1]].name != "scrollBottomLine") {
            Diverge(run, index, "assignments", at + ": a scroll state without its lines", true);
            return;
        }
        // Claimed indexes are skipped when the other assignments are collected below.
        scroll.insert({i, next[0], next[1]});
        // A later state overwrites an earlier one, so after the loop painted holds the last paint
        // of the step and lastPaint the index of its bottom line.
        painted = {seen[i].value, std::atoi(seen[next[0]].value.c_str()), std::atoi(seen[next[1]].value.c_str())};
        lastPaint = static_cast<int>(next[1]);
    }
    std::vector<Assignment> others;
    int lastOther = -1;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (scroll.count(i))
            continue;
        others.push_back({seen[i].name, seen[i].kind == HOSTVAR_NUMBER, seen[i].value});
        lastOther = static_cast<int>(i);
    }
    // Both maps gather the last value of each name across the steps, values_ from the model and
    // boxValues_ from the box. They are brought up to date before the comparison, because
    // SameValues reads them there.
    for (const Assignment& a : e.assignments)
        values_[a.name] = a;
    for (const Assignment& a : others)
        boxValues_[a.name] = a;
    // Compares the sequences as they came. If the box assigned x=1, x=2 where the model expects
    // just x=2, this is a divergence, but SameValues still holds and it is recorded as one that
    // does not show.
    if (others != e.assignments) {
        // A course sees the last value of each; the order and repeats only here.
        Diverge(run, index, "assignments", at + ": assigned " + List(others) + ", not " + List(e.assignments),
                !SameValues());
    }
    const bool passageUp = box_ && model_.boxUp() && model_.mode() == 0;
    // Where a handler ran, its call may have changed the box during the step, so a scroll state is
    // accepted then.
    if (lastPaint >= 0 && !passageUp && !handler.ran)
        Diverge(run, index, "assignments", at + ": a scroll state without a passage box", true);
    // The last paint has to follow the last other assignment. With no others lastOther is -1, and
    // a paint at whatever index will do.
    if (passageUp && e.paints && (lastPaint < 0 || lastPaint < lastOther))
        Diverge(run, index, "paint", at + ": no scroll state after the repaint", true);
    if (passageUp && lastPaint >= 0) {
        const RECT rect = FormatRect(box_);
        // The expected state is worked out from the control as it stands now: the height of its
        // formatting rectangle, the line holding the passage's end and the first visible line.
        const ScrollState now = ExpectedScrollState(
            rect.bottom - rect.top, static_cast<int>(Ask(box_, EM_LINEFROMCHAR, model_.passageLength())),
            static_cast<int>(Ask(box_, EM_GETFIRSTVISIBLELINE)));
        // The painted state goes to the box's values and the computed one to the model's, so a
        // difference here also makes SameValues fail in later steps until a paint agrees again.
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

// True when both maps hold the same names with equal values. The size test is needed because the
// loop walks values_ alone and would miss an extra name in boxValues_.
bool Session::SameValues() const {
    if (values_.size() != boxValues_.size())
        return false;
    for (const auto& [name, a] : values_) {
        const auto found = boxValues_.find(name);
        if (found == boxValues_.end() || !(found->second == a))
            return false;
    }
    return true;
}

// Every placed entry inside the text and each list in text order; every entry where the model
// puts it. A wrong place shows where its decoration is painted over other characters, or
// missing from its own: those characters' ground is what a script checks.
void Session::CheckLists(int index, const std::string& at, SessionRun* run) {
    // lists_ is the index in allocations of the first of six consecutive blocks, one per kind in
    // ListKind order.
    if (lists_ < 0) {
        Diverge(run, index, "lists", at + ": the passage's six lists were not found", false);
        return;
    }
    Lists actual;
    const int length = static_cast<int>(model_.text().size());
    std::string wrong;
    for (int kind = 0; kind < kListKinds; ++kind) {
        // The count is tested before the entries are, since the loop below reads the actual list
        // at the expected list's indexes.
        if (!ReadList(allocations[lists_ + kind].first, kind == Arrows, &actual.of[kind]) ||
            actual.of[kind].size() != model_.creationLists().of[kind].size()) {
            Diverge(run, index, "lists", at + ": the " + kListNames[kind] + " list lost its count", false);
            return;
        }
        const std::vector<Entry> expected = model_.entries(static_cast<ListKind>(kind));
        // Starting values that let a first entry at character 0 pass both order tests.
        int lastLo = -1, lastHi = 0;
        for (std::size_t j = 0; j < expected.size(); ++j) {
            const Entry& s = actual.of[kind][j];
            const std::string name = std::string(kListNames[kind]) + " " + std::to_string(j + 1) + " " + Describe(s);
            if (s.state == Entry::Placed) {
                // Empty stretches are allowed, also at the end of the text. With length 10, an
                // answer may be (10, 10) and an underline (10, 9), but an underline (10, 10) is
                // outside. For an arrow hi is a character code, so just lo is tested.
                const bool inside = kind == Answers  ? 0 <= s.lo && s.lo <= s.hi && s.hi <= length
                                    : kind == Arrows ? 0 <= s.lo && s.lo <= length
                                                     : 0 <= s.lo && s.lo <= length && s.hi >= s.lo - 1 && s.hi < length;
                if (!inside)
                    wrong += "; " + name + " outside the text";
                // Equal starts are in order. Answers must not overlap either: after (3, 15) the
                // next may start at 15 but not at 14.
                if (s.lo < lastLo || (kind == Answers && s.lo < lastHi))
                    wrong += "; " + name + " out of order";
                lastLo = s.lo;
                lastHi = s.hi;
            }
            // Tested apart from the place and order, so one entry can add several phrases. Entries
            // that are not placed are judged here alone.
            if (s != expected[j])
                wrong += "; " + name + " should be " + Describe(expected[j]);
        }
    }
    if (wrong.empty())
        return;
    // Which characters' ground differs, on lines shown whole.
    const View view = ViewOf(box_);
    std::vector<PixelCheck> pixels;
    for (const CellCheck& c : GroundChecks(model_, actual, BoxLayout(box_), view.first, view.last)) {
        // The layout gives client coordinates of the box, which Presentation turns into the
        // coordinates that args.x and args.y are in.
        const POINT shown = Presentation(box_, {c.x, c.y}, model_.args());
        pixels.push_back({shown.x, shown.y, c.character, c.dx, c.dy, c.colour, c.equal, c.what});
    }
    const bool visible = !pixels.empty();
    // The stored checks are replaced just when there are new ones, so Final hands out those of the
    // latest visible difference.
    if (visible)
        pixels_ = pixels;
    // Each phrase was added with a leading "; ", and substr(2) drops the first.
    Diverge(run, index, visible ? "lists, shown" : "lists", at + ": " + wrong.substr(2), visible);
}

// What the DLL holds: no guard written over, every context given back clean, no message
// box; with no box up nothing but a stored replace text, with one up its font.
void Session::CheckHoldings(int index, const std::string& at, SessionRun* run) {
    const heap_shim::State& heap = heap_shim::state();
    if (heap.overruns || heap.badFrees)
        Diverge(run, index, "heap", at + ": " + (heap.overruns ? "a block written past its end" : "a stray free"), false);
    gdi_shim::State& gdi = gdi_shim::state();
    if (!gdi.leftSelected.empty()) {
        Diverge(run, index, "device context", at + ": " + gdi.leftSelected.front(), false);
        // Emptied so that the next step does not report the same context again.
        gdi.leftSelected.clear();
    }
    if (gdi.strayFrees || gdi.failedDeletes)
        Diverge(run, index, "gdi", at + ": a " + (gdi.failedDeletes ? "failed DeleteObject" : "stray free"), false);
    if (!gdi.contexts.empty())
        Diverge(run, index, "device context", at + ": a context kept after the step", false);
    if (!messageBoxes.empty())
        Diverge(run, index, "message box", at + ": " + messageBoxes.front(), true);
    // A negative number from the model means that it makes no claim about the blocks, and then the
    // GDI objects are not counted either.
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

// Apart from the pixel checks, the result is the model's account and not the box's. Each box
// variable goes to values if a value is known for it, otherwise to unassigned.
FinalState Session::Final() {
    FinalState final;
    final.boxUp = model_.boxUp();
    final.text = model_.text();
    final.selection = model_.selection();
    final.focusInBox = model_.focusInBox();
    final.answer = model_.currentAnswer();
    final.pixels = pixels_;
    for (const std::string& name : BoxVariables()) {
        // Looked up with count first, since operator[] would insert an empty assignment for a
        // missing name.
        if (values_.count(name))
            final.values.push_back(values_[name]);
        else
            final.unassigned.push_back(name);
    }
    return final;
}

}  // namespace session
