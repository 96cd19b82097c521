#include "tests/session/box_model.h"

#include <algorithm>

#include "edit/markup.h"
#include "host/keys.h"
#include "tests/support/stripped_passage.h"

namespace session {

namespace {

enum : int {
    kLineHeight = 16,
    kEssayLimit = 3000,
    kPlainLimit = 30000,  // the EDIT control's own until a box sets another
    kPasteBound = 65535,
};
enum : int {
    kBackspace = 0x08,
    kTab = 0x09,
    kReturn = 0x0D,
    kShift = 0x10,
    kControl = 0x11,
    kPageUp = 0x21,
    kPageDown = 0x22,
    kEnd = 0x23,
    kHome = 0x24,
    kLeft = 0x25,
    kUp = 0x26,
    kRight = 0x27,
    kDown = 0x28,
    kDelete = 0x2E,
};

bool IsNavigation(int vk) {
    return vk >= kPageUp && vk <= kDown;
}

// The character the keyboard makes of a key, as TranslateMessage does with a US layout; -1
// for none.
int CharOf(int vk, bool shift, bool ctrl) {
    if (vk >= 'A' && vk <= 'Z')
        return ctrl ? vk - 'A' + 1 : shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9' && !ctrl)
        return vk;
    switch (vk) {
    case 0x20: return ' ';
    case kReturn: return ctrl ? '\n' : '\r';
    case kBackspace: return ctrl ? 0x7F : kBackspace;
    case kTab: return ctrl ? -1 : kTab;
    case 0x1B: return 0x1B;
    default: return -1;
    }
}

// What a frozen essay reports instead of typing.
bool IsReported(int key) {
    return key == kBackspace || (key >= 32 && key <= 127) || (key >= 186 && key <= 192) ||
           (key >= 219 && key <= 222);
}

void RecordSpot(void* context, SpotKind kind, int number, Spot spot) {
    auto* lists = static_cast<Lists*>(context);
    lists->of[kind][number - 1] = spot;
}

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

ScrollState ExpectedScrollState(int rectHeight, int lastLine, int firstVisible) {
    const int visible = rectHeight / kLineHeight;
    const int total = lastLine + 1;
    ScrollState state;
    state.top = firstVisible + 1;
    state.bottom = state.top + visible - 1;
    state.monitor = state.bottom >= total ? "End" : state.top == 1 ? "Beginning" : "More Available";
    return state;
}

std::uint32_t GroundColour(Ground ground) {
    switch (ground) {
    case Ground::Answer: return 0x000000;
    case Ground::Shade: return 0xCACACA;
    case Ground::Key: return 0xFEC15D;
    case Ground::Box: return 0x181818;
    default: return 0xFFFFFFFF;
    }
}

Ground GroundAt(const Lists& lists, int current, int key, int p) {
    const std::vector<Spot>& answers = lists.of[Answers];
    const int count = static_cast<int>(answers.size());
    auto answerHolds = [&](int n) {
        return n >= 1 && n <= count && IsRecorded(answers[n - 1]) && answers[n - 1].lo <= p &&
               p < answers[n - 1].hi;
    };
    // The chosen answer is drawn last, over everything.
    if (answerHolds(current))
        return Ground::Answer;
    const bool chosen = current >= 1 && current <= count && IsRecorded(answers[current - 1]);
    const Spot was = chosen ? answers[current - 1] : Spot{0, 0};
    auto touchesChosen = [&](int a, int b) {
        return chosen && ((was.lo <= a && a <= was.hi) || (was.lo <= b && b <= was.hi));
    };
    for (const Spot& shade : lists.of[Shades])
        if (IsRecorded(shade) && shade.lo <= p && p <= shade.hi && !touchesChosen(shade.lo, shade.hi))
            return Ground::Shade;
    if (answerHolds(key))
        return Ground::Key;
    const std::vector<Spot>& boxes = lists.of[InsertBoxes];
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (IsRecorded(boxes[i]) && boxes[i].lo <= p && p <= boxes[i].hi)
            return static_cast<int>(i) + 1 == key ? Ground::Key : Ground::Box;
    return Ground::Plain;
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

// An assignment the host receives, and the last value of its variable.
void BoxModel::Told(Expectation* e, const Assignment& a) {
    if (!hostKnown_)
        return;
    e->assignments.push_back(a);
    for (Assignment& known : last_)
        if (known.name == a.name) {
            known = a;
            return;
        }
    last_.push_back(a);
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

// ---- Passage answers ----

bool BoxModel::Choosable(int n) const {
    return n >= 1 && n <= answerCount() && IsRecorded(creation_.of[Answers][n - 1]);
}

Spot BoxModel::answer(int i) const {
    const Spot at = creation_.of[Answers][i - 1];
    if (!IsRecorded(at) || !shown_ || i < shown_)
        return at;
    const Spot swapped = creation_.of[Answers][shown_ - 1];
    const int length = static_cast<int>(shownText_.size());
    if (i == shown_)
        return {at.lo, at.lo + length};
    const int delta = length - (swapped.hi - swapped.lo);
    return {at.lo + delta, at.hi + delta};
}

void BoxModel::RebuildText() {
    if (!shown_) {
        text_ = base_;
        return;
    }
    const Spot swapped = creation_.of[Answers][shown_ - 1];
    text_ = base_.substr(0, swapped.lo) + shownText_ + base_.substr(swapped.hi);
}

// The replace text goes into the new answer; the answer that showed it gets its own words
// back first. The control's caret ends behind the last text put in.
void BoxModel::Swap(int oldAnswer, int newAnswer) {
    if (oldAnswer == newAnswer)
        return;
    if (oldAnswer && shown_ == oldAnswer) {
        const Spot own = creation_.of[Answers][oldAnswer - 1];
        shown_ = 0;
        shownText_.clear();
        RebuildText();
        Select(own.hi, own.hi);
    }
    if (newAnswer && Choosable(newAnswer)) {
        shown_ = newAnswer;
        shownText_ = replace_;
        RebuildText();
        const Spot now = answer(newAnswer);
        Select(now.hi, now.hi);
    }
}

void BoxModel::SelectAnswer(int n, Expectation* e) {
    if (!Choosable(n))
        n = 0;
    if (armed_) {
        Swap(current_, n);
    } else {
        const Spot at = n ? answer(n) : Spot{0, 0};
        Select(at.lo, at.hi);
    }
    current_ = n;
    Publish(e, "currentAnswer", n);
}

void BoxModel::SelectAnswerAtCaret(Expectation* e) {
    const int s = selection().start;
    int hit = 0;
    for (int i = 1; i <= answerCount() && !hit; ++i) {
        const Spot at = answer(i);
        if (IsRecorded(at) && at.lo <= s && s <= at.hi)
            hit = i;
    }
    if (!hit) {
        // A click beside every answer leaves the chosen one chosen and selected.
        if (current_) {
            const Spot at = answer(current_);
            if (selection() != Selection{at.lo, at.hi})
                Select(at.lo, at.hi);
        }
        return;
    }
    const Spot at = answer(hit);
    Select(at.lo, at.hi);
    if (armed_)
        Swap(current_, hit == current_ ? 0 : hit);
    if (hit == current_) {
        // A second click takes the answer back, the caret at its start.
        Select(at.lo, at.lo);
        current_ = 0;
    } else {
        const Spot now = answer(hit);
        Select(now.lo, now.hi);
        current_ = hit;
    }
    Publish(e, "currentAnswer", current_);
}

std::vector<SpotRule> BoxModel::rules(ListKind kind) const {
    std::vector<SpotRule> out;
    const Spot swapped = shown_ ? creation_.of[Answers][shown_ - 1] : Spot{0, 0};
    const int a = swapped.lo, b = swapped.hi;
    const int delta = static_cast<int>(shownText_.size()) - (b - a);
    auto among = [&](int x) { return shown_ && a <= x && x < b; };
    auto moved = [&](int x) { return shown_ && x >= b ? x + delta : x; };
    int index = 0;
    for (const Spot& at : creation_.of[kind]) {
        ++index;
        SpotRule rule = {IsRecorded(at), false, at, at.lo, at.lo, at.hi, at.hi};
        const bool empty = kind != Arrows && at.hi == at.lo - 1;
        Spot now = at;
        if (!rule.recorded) {
        } else if (kind == Answers) {
            now = answer(index);
        } else if (among(at.lo) || (kind != Arrows && !empty && among(at.hi))) {
            // Its words, or some of them, are not shown: set aside, its place kept.
            rule.aside = true;
            now = {kSetAsideBase - at.lo, kind == Arrows ? at.hi : kSetAsideBase - at.hi};
        } else {
            now.lo = moved(at.lo);
            now.hi = kind == Arrows ? at.hi : empty ? now.lo - 1 : moved(at.hi);
        }
        rule.loMin = rule.loMax = now.lo;
        rule.hiMin = rule.hiMax = now.hi;
        out.push_back(rule);
    }
    return out;
}

Ground BoxModel::ground(int p) const {
    const Spot swapped = shown_ ? answer(shown_) : Spot{0, -1};
    // The chosen answer is drawn over everything in it.
    if (shown_ && swapped.lo <= p && p < swapped.hi)
        return Ground::Answer;
    // The marks as drawn: those set aside not at all.
    Lists drawn;
    for (int kind = 0; kind < kListKinds; ++kind)
        for (const SpotRule& rule : rules(static_cast<ListKind>(kind)))
            drawn.of[kind].push_back(rule.recorded && !rule.aside ? Spot{rule.loMin, rule.hiMin}
                                                                  : kUnrecordedSpot);
    return GroundAt(drawn, current_, key_, p);
}

bool BoxModel::underlined(int p) const {
    for (const SpotRule& rule : rules(Underlines))
        if (rule.recorded && !rule.aside && rule.loMin <= p && p <= rule.hiMin)
            return true;
    return false;
}

// ---- Essay, browse and plain boxes ----

void BoxModel::Replace(const std::string& with, bool honourLimit) {
    const Selection sel = selection();
    const long kept = static_cast<long>(text_.size()) - (sel.end - sel.start);
    long count = static_cast<long>(with.size());
    if (honourLimit && kept + count > Limit())
        count = std::max(0L, Limit() - kept);
    text_ = text_.substr(0, sel.start) + with.substr(0, count) + text_.substr(sel.end);
    selStart_ = selEnd_ = sel.start + count;
    caretKnown_ = true;
}

void BoxModel::Backspace() {
    if (selStart_ != selEnd_) {
        Replace("", false);
        return;
    }
    long at = selEnd_;
    if (at == 0)
        return;
    long from = at - 1;
    // A line break goes whole.
    if (from > 0 && text_[from] == '\n' && text_[from - 1] == '\r') {
        --from;
        if (from > 0 && text_[from - 1] == '\r')
            --from;
    }
    text_.erase(from, at - from);
    selStart_ = selEnd_ = from;
}

void BoxModel::DeleteForward() {
    if (selStart_ != selEnd_) {
        Replace("", false);
        return;
    }
    const long at = selEnd_;
    long to = at;
    if (to < static_cast<long>(text_.size())) {
        ++to;
        if (text_[to - 1] == '\r') {
            if (to < static_cast<long>(text_.size()) && text_[to] == '\n')
                ++to;
            else if (to + 1 < static_cast<long>(text_.size()) && text_[to] == '\r' &&
                     text_[to + 1] == '\n')
                to += 2;
        }
    }
    text_.erase(at, to - at);
}

void BoxModel::Snapshot() {
    if (mode_ != 2 || !hasUndo_ || !up_)
        return;
    undoSel_ = selection();
    undo_ = text_;
    typingRun_ = 0;
}

void BoxModel::PublishActivity(Expectation* e) {
    Publish(e, "MonitorEssayBox", monitor_);
    Publish(e, "EssayBoxTypeSinceNext", typeSinceNext_);
}

void BoxModel::NoteActivity(Expectation* e) {
    if (monitor_ == 1 && typeSinceNext_ == 1)
        return;
    monitor_ = typeSinceNext_ = 1;
    PublishActivity(e);
}

void BoxModel::KeyStep(const Step& step, const Layout& layout, Expectation* e) {
    std::vector<KeyStroke> keys;
    std::string error;
    if (!ParseKeyCombo(step.text, &keys, &error) || keys.empty())
        return;
    // Keys go to the window with the focus: the runtime's, unless the box has it.
    if (!up_ || !focus_ || mode_ == 0)
        return;
    const Selection before = selection();
    bool shift = false, ctrl = false, adopt = false;
    auto typed = [&](int c) {
        if (c == kBackspace)
            Backspace();
        else if (c == kReturn)
            Replace("\r\n", true);
        else if (c >= 32 && c != 127)
            Replace(std::string(1, static_cast<char>(c)), true);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int vk = keys[i].vk;
        const bool extended = keys[i].extended;
        shift = shift || vk == kShift;
        ctrl = ctrl || vk == kControl;
        bool reaches = true;  // the key-down reaches the control
        if (mode_ == 3 && (vk == kDelete || shift))
            reaches = false;
        if (reaches && mode_ != 1) {
            // The essay monitors, and the undo run of ordinary keys.
            if (mode_ == 2)
                NoteActivity(e);
            if (extended) {
                NoteActivity(e);
                typingRun_ = 0;
            } else if (typingRun_ == 0) {
                Snapshot();
                typingRun_ = 1;
            }
            if (mode_ == 2 && essayFrozen_ == 1 && (vk == kDelete || vk == kReturn)) {
                PublishText(e, "EssayBoxLastKey", "TPF");
                reaches = false;
            }
        }
        if (reaches) {
            if (vk == kDelete && !shift && !ctrl)
                DeleteForward();
            else if (IsNavigation(vk) || (ctrl && vk >= 'A' && vk <= 'Z'))
                adopt = true;
            if (mode_ == 3 && (vk == kUp || vk == kDown || vk == kPageUp || vk == kPageDown)) {
                const bool moved = layout.after != before;
                dumbArrowHits_ = moved ? 0 : dumbArrowHits_ + ((vk == kUp || vk == kPageUp) ? 1 : -1);
                Publish(e, "MonitorDumbArrowHit", dumbArrowHits_);
                Publish(e, "MonitorLastKey", vk);
            }
        }
        if (i + 1 < keys.size())
            continue;
        const int c = CharOf(vk, shift, ctrl);
        if (c < 0)
            continue;
        if (mode_ == 1) {
            typed(c);
        } else if (mode_ == 2 && c != kTab && !ctrl) {
            if (essayFrozen_ == 1 && IsReported(c))
                PublishText(e, "EssayBoxLastKey", std::string(1, static_cast<char>(c)));
            else if (!(essayFrozen_ == 1 && c == kReturn))
                typed(c);
        }
    }
    // Key releases clear the blue box; they change nothing the model keeps.
    if (adopt)
        Adopt(layout);
}

void BoxModel::ClickStep(const Step& step, const Layout& layout, Expectation* e) {
    const int c = layout.caret;
    const int answerBefore = current_;
    if (mode_ == 0) {
        if (step.how != ClickHow::Plain && step.how != ClickHow::Double)
            return;  // modified and right clicks never reach the control
        Select(c, c);
        if (!clicksFrozen_)
            SelectAnswerAtCaret(e);
        if (current_ == answerBefore)
            Publish(e, "scrollBadClick", 1);
        if (step.how == ClickHow::Double && !clicksFrozen_)
            SelectAnswerAtCaret(e);
        focus_ = false;
        stale_ = false;
        e->paints = true;
        return;
    }
    if (step.how == ClickHow::Right)
        return;
    const bool essay = mode_ == 2;
    const bool browse = mode_ == 3;
    const int modifier = step.how == ClickHow::Shift ? kShift : step.how == ClickHow::Ctrl ? kControl : 0;
    if (modifier && focus_ && !(browse && modifier == kShift)) {
        // The modifier's own key-down reaches the box first.
        if (essay)
            NoteActivity(e);
        if (!essay && !browse)
            ;  // a plain control ignores it
        else if (typingRun_ == 0) {
            Snapshot();
            typingRun_ = 1;
        }
    }
    if (browse && modifier)
        return;  // only a plain left click reaches a browse box
    if (modifier == kShift) {
        if (!caretKnown_) {
            Adopt(layout);
        } else {
            selEnd_ = c;
            caretKnown_ = true;
        }
    } else {
        Select(c, c);
    }
    focus_ = true;
    const bool frozen = essay && essayFrozen_ == 1;
    if (frozen) {
        Publish(e, "EssayBoxSelLow", selection().start);
        Publish(e, "EssayBoxSelHi", selection().end);
    }
    if (step.how == ClickHow::Double) {
        Adopt(layout);  // the control selects the word
        if (frozen) {
            Publish(e, "EssayBoxSelLow", selection().start);
            Publish(e, "EssayBoxSelHi", selection().end);
        }
    }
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
        if (current_ == 0 || force) {
            SetSel(start, length - 1);
            SetSel(start, start);
        } else {
            SelectAnswer(current_, e);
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
    blueLo_ = blueHi_ = 0;
    if (up_)
        Reset();
    kept_ = 0;  // the creation's own erase told it
    leftovers_ = false;
    args_ = args;
    mode_ = args.mode == 1 || args.mode == 2 || args.mode == 3 ? args.mode : 0;
    up_ = true;
    hostKnown_ = true;
    creation_ = {};
    shown_ = 0;
    shownText_.clear();
    if (mode_ == 0) {
        // The lists as the markup walk records them (its own tests and fuzzing check it).
        std::vector<char> walked(args.text.begin(), args.text.end());
        walked.push_back('\0');
        const SpotCounts counts = CountMarkup(walked.data());
        for (int kind = 0; kind < kListKinds; ++kind)
            creation_.of[kind].assign(counts.of[kind], kUnrecordedSpot);
        StripMarkup(walked.data(), counts, RecordSpot, &creation_);
        base_ = StrippedPassage(args.text);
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
    if (mode_ == 0)
        SelectAnswer(args.answer, e);
    focus_ = mode_ == 2 || mode_ == 3;
    e->paints = mode_ == 0;
    e->result.kind = ResultKind::Number;
    e->result.number = 0;
}

Expectation BoxModel::Apply(const Step& step, const Layout& layout) {
    Expectation e;
    switch (step.action) {
    case Action::Create: CreateBox(step.args, &e); break;
    case Action::Call: CallStep(step, layout, &e); break;
    case Action::Click: ClickStep(step, layout, &e); break;
    case Action::Key: KeyStep(step, layout, &e); break;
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
    return e;
}

}  // namespace session
