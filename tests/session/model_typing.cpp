// The box model's keys and clicks: typing into essay and plain boxes, the undo runs, the
// activity monitors, a frozen essay's reports, a browse box's arrow counts, and clicks in
// every box.
#include "tests/session/box_model.h"

#include <algorithm>

#include "host/keys.h"

namespace session {

namespace {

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

}  // namespace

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

// One publish tells one state: both values as they are when it begins.
void BoxModel::PublishActivity(Expectation* e) {
    const int monitor = monitor_, typeSinceNext = typeSinceNext_;
    Publish(e, "MonitorEssayBox", monitor);
    Publish(e, "EssayBoxTypeSinceNext", typeSinceNext);
}

void BoxModel::NoteActivity(Expectation* e) {
    if (monitor_ == 1 && typeSinceNext_ == 1)
        return;
    monitor_ = typeSinceNext_ = 1;
    PublishActivity(e);
}

void BoxModel::Typed(int c) {
    if (c == kBackspace)
        Backspace();
    else if (c == kReturn)
        Replace("\r\n", true);
    else if (c >= 32 && c != 127)
        Replace(std::string(1, static_cast<char>(c)), true);
}

// A key-down the box gets while it has the keyboard: the essay monitors and the undo run of
// ordinary keys are told of it first (in that order, so that a handler's paste inside the
// monitors' assignment ends the run as any paste does), then the control moves or deletes.
bool BoxModel::KeyDown(int vk, bool extended, bool shift, bool ctrl, const Selection& before,
                       const Layout& layout, Expectation* e, bool* adopt) {
    const int serial = serial_;
    bool reaches = !(mode_ == 3 && (vk == kDelete || shift));
    if (reaches && mode_ != 1) {
        if (mode_ == 2)
            NoteActivity(e);
        if (Gone(serial))
            return false;
        if (extended) {
            NoteActivity(e);
            if (Gone(serial))
                return false;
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
    if (!reaches || Gone(serial))
        return false;
    if (vk == kDelete && !shift && !ctrl)
        DeleteForward();
    else if (IsNavigation(vk) || (ctrl && vk >= 'A' && vk <= 'Z'))
        *adopt = true;
    if (mode_ == 3 && (vk == kUp || vk == kDown || vk == kPageUp || vk == kPageDown)) {
        const bool moved = layout.after != before;
        dumbArrowHits_ = moved ? 0 : dumbArrowHits_ + ((vk == kUp || vk == kPageUp) ? 1 : -1);
        const int hits = dumbArrowHits_;
        Publish(e, "MonitorDumbArrowHit", hits);
        Publish(e, "MonitorLastKey", vk);
    }
    return true;
}

// Keys pressed in order, each to the window with the keyboard as it is then (a handler may
// have put up another box that took it); the last key's character to the window its key-down
// went to.
void BoxModel::KeyStep(const Step& step, const Layout& layout, Expectation* e) {
    std::vector<KeyStroke> keys;
    std::string error;
    if (!ParseKeyCombo(step.text, &keys, &error) || keys.empty())
        return;
    bool shift = false, ctrl = false, adopt = false;
    int adoptIn = -1;  // the box whose control moved the caret for a key
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int vk = keys[i].vk;
        shift = shift || vk == kShift;
        ctrl = ctrl || vk == kControl;
        // The runtime's window has the keyboard, unless the box has it.
        if (!up_ || !focus_ || mode_ == 0)
            continue;
        const int serial = serial_;
        bool moves = false;
        KeyDown(vk, keys[i].extended, shift, ctrl, selection(), layout, e, &moves);
        if (moves) {
            adopt = true;
            adoptIn = serial_;
        }
        if (i + 1 < keys.size() || Gone(serial))
            continue;
        const int c = CharOf(vk, shift, ctrl);
        if (c < 0)
            continue;
        if (mode_ == 1) {
            Typed(c);
        } else if (mode_ == 2 && c != kTab && !ctrl) {
            if (essayFrozen_ == 1 && IsReported(c))
                PublishText(e, "EssayBoxLastKey", std::string(1, static_cast<char>(c)));
            else if (!(essayFrozen_ == 1 && c == kReturn))
                Typed(c);
        }
    }
    // Key releases clear the blue box; they change nothing the model keeps.
    if (adopt && adoptIn == serial_)
        Adopt(layout);
}

void BoxModel::ClickStep(const Step& step, const Layout& layout, Expectation* e) {
    const int c = layout.caret;
    if (mode_ == 0) {
        PassageClick(step, c, e);
        return;
    }
    if (step.how == ClickHow::Right)
        return;
    const int serial = serial_;
    const bool essay = mode_ == 2;
    const bool browse = mode_ == 3;
    const int modifier = step.how == ClickHow::Shift ? kShift : step.how == ClickHow::Ctrl ? kControl : 0;
    if (modifier && focus_ && !(browse && modifier == kShift)) {
        // The modifier's own key-down reaches the box first.
        if (essay)
            NoteActivity(e);
        if (Gone(serial))
            return;  // the click goes to a window that is no more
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
    // A frozen essay tells the selection at each release of the button, both ends as they
    // are then.
    auto tellSelection = [&] {
        const Selection now = selection();
        Publish(e, "EssayBoxSelLow", now.start);
        Publish(e, "EssayBoxSelHi", now.end);
    };
    if (frozen) {
        tellSelection();
        if (Gone(serial))
            return;
    }
    if (step.how == ClickHow::Double) {
        Adopt(layout);  // the control selects the word
        if (frozen)
            tellSelection();
    }
}

}  // namespace session
