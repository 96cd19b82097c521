// The box model's life of a box: creation, the calls of a course, the assignments the runtime
// receives and the course handler that runs inside one of them. Passage answers are in
// model_passage.cpp, typing and clicks in essay, browse and plain boxes in model_typing.cpp.
#include "tests/session/box_model.h"

#include <algorithm>

namespace session {

namespace {

enum : int {
    kLineHeight = 16,
    kEssayLimit = 3000,
    kPlainLimit = 30000,  // the EDIT control's own until a box sets another
    kPasteBound = 65535,
};

}  // namespace

std::string Describe(const Assignment& a) {
    return a.name + "=" + (a.number ? a.value : Quote(a.value));
}

std::string Describe(const Result& r) {
    switch (r.kind) {
    case ResultKind::None: return "nothing";
    case ResultKind::Number: return std::to_string(r.number);
    case ResultKind::Text: return r.null ? "null" : Quote(r.text);
    }
    return "?";
}

bool SameResult(const Result& got, const Result& expected) {
    if (expected.kind == ResultKind::None)
        return true;
    if (expected.kind == ResultKind::Text)
        return got.null == expected.null && got.text == expected.text;
    return got.number == expected.number;
}

ScrollState ExpectedScrollState(int rectHeight, int lastLine, int firstVisible) {
    const int visible = rectHeight / kLineHeight;
    const int total = lastLine + 1;
    ScrollState state;
    state.top = firstVisible + 1;
    state.bottom = state.top + visible - 1;
    state.monitor = state.bottom >= total ? "End" : state.top == 1 ? "Beginning" : "More Available";
    return state;
}

bool IsScrollVariable(const std::string& name) {
    return name == "scrollMonitor" || name == "scrollTopLine" || name == "scrollBottomLine";
}

Selection BoxModel::selection() const {
    return {static_cast<int>(std::min(selStart_, selEnd_)), static_cast<int>(std::max(selStart_, selEnd_))};
}

bool BoxModel::Applies(const Step& step) const {
    switch (step.action) {
    case Action::Click:
        return up_ && !(mode_ == 1 && step.how == ClickHow::Right);
    case Action::Scroll:
        return up_;
    case Action::Key:
        // A plain control's Ctrl keys and Tab are the control's own (clipboard, tab stops).
        return !(up_ && mode_ == 1 && focus_ &&
                 (step.text.find("Ctrl") != std::string::npos || step.text == "Tab"));
    default:
        return true;
    }
}

void BoxModel::Publish(Expectation* e, const std::string& name, long number) {
    Told(e, {name, true, std::to_string(number)});
}

void BoxModel::PublishText(Expectation* e, const std::string& name, const std::string& text) {
    Told(e, {name, false, text});
}

// An assignment the runtime receives, and the last value of its variable; the step's handler
// runs inside the assignment it waits for. One on the scroll state waits for the paint, which
// comes when the system sends it (Apply).
void BoxModel::Told(Expectation* e, const Assignment& a) {
    if (!hostKnown_)
        return;
    e->assignments.push_back(a);
    bool known = false;
    for (Assignment& last : last_)
        if (last.name == a.name) {
            last = a;
            known = true;
        }
    if (!known)
        last_.push_back(a);
    if (handler_ && a.name == handlerOn_ && !IsScrollVariable(a.name))
        RunHandler(e);
}

// Once, and not again inside itself: what it assigns comes in its place among the step's.
void BoxModel::RunHandler(Expectation* e) {
    const Step* then = handler_;
    handler_ = nullptr;
    Expectation inner;
    Do(*then, Layout{}, &inner);
    e->assignments.insert(e->assignments.end(), inner.assignments.begin(), inner.assignments.end());
    e->paints = e->paints || inner.paints;
    handlerOutcome_->ran = true;
    handlerOutcome_->result = inner.result;
}

// EM_SETSEL as the control takes it: -1 as the start keeps the caret, every other end is cut
// back to the text (a negative number is a large one to the control).
void BoxModel::SetSel(long from, long to) {
    const unsigned long length = text_.size();
    if (static_cast<std::uint32_t>(from) == 0xFFFFFFFFu) {
        selStart_ = selEnd_;
        return;
    }
    selStart_ = static_cast<long>(std::min<unsigned long>(static_cast<std::uint32_t>(from), length));
    selEnd_ = static_cast<long>(std::min<unsigned long>(static_cast<std::uint32_t>(to), length));
    caretKnown_ = true;
}

void BoxModel::Select(int from, int to) {
    SetSel(from, to);
}

void BoxModel::Adopt(const Layout& layout) {
    selStart_ = layout.after.start;
    selEnd_ = layout.after.end;
    caretKnown_ = layout.after.start == layout.after.end;
}

int BoxModel::Limit() const {
    return mode_ == 1 ? kPlainLimit : kEssayLimit;
}

int BoxModel::passageLength() const {
    return static_cast<int>(mode_ == 0 ? text_.size() : args_.text.size());
}

void BoxModel::Reset() {
    up_ = false;
    ++serial_;
    current_ = 0;
    armed_ = false;
    replace_.clear();
    mode_ = 0;
    essayFrozen_ = 0;
    typingRun_ = 0;
    monitor_ = typeSinceNext_ = dumbArrowHits_ = 0;
    key_ = 0;
    blueLo_ = blueHi_ = 0;
    undo_.clear();
    undoSel_ = {};
    hasUndo_ = false;
    clicksFrozen_ = false;
    focus_ = false;
    shown_ = 0;
    shownText_.clear();
    creation_ = {};
    base_.clear();
    text_.clear();
    selStart_ = selEnd_ = 0;
    caretKnown_ = true;
    stale_ = false;
}

void BoxModel::CallStep(const Step& step, const Layout& layout, Expectation* e) {
    Result& r = e->result;
    r.kind = CallResult(step.call);
    r.number = 1;
    const Selection sel = selection();
    auto piece = [&]() {
        r.null = false;
        r.text = text_.substr(sel.start, sel.end - sel.start);
    };
    switch (step.call) {
    case Call::Erase:
        // A box the runtime's window took along is erased already; its answer is still told.
        r.number = !up_ && kept_ ? kept_ : current_;
        kept_ = 0;
        leftovers_ = false;
        if (up_)
            Reset();
        break;
    case Call::Cut:
        if (!up_ || sel.start == sel.end)
            break;
        piece();
        // A passage's text is the passage's: the spots stand on it.
        if (mode_ != 0) {
            Snapshot();
            Replace("", false);
        }
        break;
    case Call::Copy:
        if (!up_ || sel.start == sel.end)
            break;
        piece();
        focus_ = true;
        break;
    case Call::Paste:
        if (!up_ || step.text.empty())
            break;
        if (static_cast<long>(text_.size()) - (sel.end - sel.start) +
                static_cast<long>(step.text.size()) > kPasteBound) {
            r.number = static_cast<long>(text_.size());
            break;
        }
        if (mode_ != 0) {
            Snapshot();
            Replace(step.text, true);
        }
        focus_ = true;
        break;
    case Call::Clear:
        if (!up_)
            break;
        focus_ = true;
        if (mode_ == 0 && sel.start != sel.end)
            stale_ = true;  // the selection drawn as a box, until the next full paint
        break;
    case Call::Undo:
        if (mode_ != 2 || !hasUndo_ || !up_ || text_ == undo_)
            break;
        std::swap(text_, undo_);
        SetSel(undoSel_.start, undoSel_.end);
        undoSel_ = sel;
        typingRun_ = 0;
        focus_ = true;
        break;
    case Call::SetFocus:
        if (up_)
            focus_ = true;
        break;
    case Call::GetText:
        if (up_) {
            r.null = false;
            r.text = text_;
        }
        break;
    case Call::SetReplaceText:
        // Only a passage box, or none (whose mode is a passage's), takes one.
        if (mode_ == 0) {
            armed_ = true;
            replace_ = step.text;
        }
        break;
    case Call::MakeLineVisible:
    case Call::MakeLineVisibleForceIt: {
        if (!up_)
            break;
        const bool force = step.call == Call::MakeLineVisibleForceIt;
        const int length = passageLength();
        const int start = step.a <= 0            ? 0
                          : layout.lineIndex < 0 ? (length > 0 ? length - 1 : 0)
                                                 : layout.lineIndex;
        const int serial = serial_;
        if (current_ == 0 || force) {
            SetSel(start, length - 1);
            SetSel(start, start);
        } else {
            SelectAnswer(current_, e);
            if (Gone(serial))
                break;
        }
        stale_ = false;
        e->paints = mode_ == 0;
        break;
    }
    case Call::FreezeScroll:
        clicksFrozen_ = true;
        r.number = 0;
        break;
    case Call::HitNext:
        typeSinceNext_ = 0;
        PublishActivity(e);
        if (up_)
            focus_ = true;
        break;
    case Call::SetKeyYellowBox:
        key_ = step.a;
        if (up_ && mode_ == 0) {
            // Painted at once over what is there: the old key may stay on the screen.
            e->paints = true;
            stale_ = true;
        }
        break;
    case Call::FreezeEssayBox:
        essayFrozen_ = step.a;
        break;
    case Call::EssayBoxSetSel:
        if (!up_)
            break;
        if (static_cast<std::uint32_t>(step.a) == 0xFFFFFFFFu && !caretKnown_)
            Adopt(layout);  // the caret's end of a selection the control made
        else
            SetSel(step.a, step.b);
        break;
    case Call::SetBlueBox:
        if (up_) {
            blueLo_ = step.a;
            blueHi_ = step.b;
        }
        break;
    case Call::GetSelLow:
        r.number = up_ ? sel.start : 0;
        break;
    case Call::GetSelHi:
        r.number = up_ ? sel.end : 0;
        break;
    case Call::Exists:
        r.number = up_ ? 1 : 0;
        break;
    }
}

void BoxModel::CreateBox(const BoxArgs& args, Expectation* e) {
    e->result.kind = ResultKind::Number;
    e->result.number = 0;
    blueLo_ = blueHi_ = 0;
    if (up_)
        Reset();
    kept_ = 0;  // the creation's own erase told it
    leftovers_ = false;
    args_ = args;
    mode_ = args.mode == 1 || args.mode == 2 || args.mode == 3 ? args.mode : 0;
    up_ = true;
    const int serial = ++serial_;
    hostKnown_ = true;
    creation_ = {};
    shown_ = 0;
    shownText_.clear();
    if (mode_ == 0) {
        PassageReading reading = ReadPassage(args.text);
        creation_ = reading.lists;
        base_ = reading.text;
        text_ = base_;
    } else {
        base_.clear();
        text_ = args.text;
    }
    if (args.replaceFlag) {
        armed_ = true;
        replace_ = args.replace;
    }
    selStart_ = selEnd_ = 0;
    caretKnown_ = true;
    stale_ = false;
    typingRun_ = 0;
    if (mode_ == 2 || mode_ == 3) {
        monitor_ = 0;
        undo_ = text_;
        undoSel_ = {};
        hasUndo_ = true;
    }
    if (mode_ == 0) {
        SelectAnswer(args.answer, e);
        // A handler erased it, or put up the next box, which took the keyboard its way.
        if (Gone(serial))
            return;
    }
    focus_ = mode_ == 2 || mode_ == 3;
    e->paints = mode_ == 0;
}

void BoxModel::Do(const Step& step, const Layout& layout, Expectation* e) {
    switch (step.action) {
    case Action::Create: CreateBox(step.args, e); break;
    case Action::Call: CallStep(step, layout, e); break;
    case Action::Click: ClickStep(step, layout, e); break;
    case Action::Key: KeyStep(step, layout, e); break;
    case Action::Scroll:
        // The end of a passage's scroll gives the keyboard back to the runtime.
        if (mode_ == 0)
            focus_ = false;
        break;
    case Action::HostGone:
        // The box goes as an erased one does, but for its answer; the variables go to a
        // window that is no more until the next box finds the new one.
        if (up_) {
            kept_ = current_;
            leftovers_ = true;
            Reset();
        }
        hostKnown_ = false;
        break;
    }
}

Expectation BoxModel::Apply(const Step& step, const Layout& layout) {
    Expectation e;
    if (!step.then.empty()) {
        handler_ = &step.then.front();
        handlerOn_ = step.on;
        handlerOutcome_ = &e.handler;
    }
    Do(step, layout, &e);
    // The scroll state comes with a paint, after the step's own assignments.
    if (handler_ && IsScrollVariable(handlerOn_) && layout.paintRanHandler)
        RunHandler(&e);
    handler_ = nullptr;
    handlerOutcome_ = nullptr;
    return e;
}

}  // namespace session
