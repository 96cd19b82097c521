// The box model's passage: answers chosen by click and by number, the replace text swapped
// into the chosen answer, and where every entry of the six lists is meanwhile.
#include "tests/session/box_model.h"

namespace session {

bool BoxModel::Choosable(int n) const {
    return n >= 1 && n <= answerCount() && creation_.of[Answers][n - 1].state == Entry::Placed;
}

Entry BoxModel::answer(int i) const {
    const Entry at = creation_.of[Answers][i - 1];
    if (at.state != Entry::Placed || !shown_ || i < shown_)
        return at;
    const Entry swapped = creation_.of[Answers][shown_ - 1];
    const int length = static_cast<int>(shownText_.size());
    if (i == shown_)
        return PlacedAt(at.lo, at.lo + length);
    const int delta = length - (swapped.hi - swapped.lo);
    return PlacedAt(at.lo + delta, at.hi + delta);
}

void BoxModel::RebuildText() {
    if (!shown_) {
        text_ = base_;
        return;
    }
    const Entry swapped = creation_.of[Answers][shown_ - 1];
    text_ = base_.substr(0, swapped.lo) + shownText_ + base_.substr(swapped.hi);
}

// The replace text goes into the new answer; the answer that showed it gets its own words
// back first. The control's caret ends behind the last text put in.
void BoxModel::Swap(int oldAnswer, int newAnswer) {
    if (oldAnswer == newAnswer)
        return;
    if (oldAnswer && shown_ == oldAnswer) {
        const Entry own = creation_.of[Answers][oldAnswer - 1];
        shown_ = 0;
        shownText_.clear();
        RebuildText();
        Select(own.hi, own.hi);
    }
    if (newAnswer && Choosable(newAnswer)) {
        shown_ = newAnswer;
        shownText_ = replace_;
        RebuildText();
        const Entry now = answer(newAnswer);
        Select(now.hi, now.hi);
    }
}

void BoxModel::SelectAnswer(int n, Expectation* e) {
    if (!Choosable(n))
        n = 0;
    if (armed_) {
        Swap(current_, n);
    } else {
        const Entry at = n ? answer(n) : PlacedAt(0, 0);
        Select(at.lo, at.hi);
    }
    current_ = n;
    Publish(e, "currentAnswer", n);
}

void BoxModel::SelectAnswerAtCaret(Expectation* e) {
    const int s = selection().start;
    int hit = 0;
    for (int i = 1; i <= answerCount() && !hit; ++i) {
        const Entry at = answer(i);
        if (at.state == Entry::Placed && at.lo <= s && s <= at.hi)
            hit = i;
    }
    if (!hit) {
        // A click beside every answer leaves the chosen one chosen and selected.
        if (current_) {
            const Entry at = answer(current_);
            if (selection() != Selection{at.lo, at.hi})
                Select(at.lo, at.hi);
        }
        return;
    }
    const Entry at = answer(hit);
    Select(at.lo, at.hi);
    if (armed_)
        Swap(current_, hit == current_ ? 0 : hit);
    if (hit == current_) {
        // A second click takes the answer back, the caret at its start.
        Select(at.lo, at.lo);
        current_ = 0;
    } else {
        const Entry now = answer(hit);
        Select(now.lo, now.hi);
        current_ = hit;
    }
    Publish(e, "currentAnswer", current_);
}

// A click on a passage: the control puts the caret, the answer under it is chosen (a double
// click's second message chooses again), a click that changed no answer is a bad one, and the
// keyboard goes back to the runtime. A handler that took the box away ends the click there.
void BoxModel::PassageClick(const Step& step, int caret, Expectation* e) {
    if (step.how != ClickHow::Plain && step.how != ClickHow::Double)
        return;  // modified and right clicks never reach the control
    const int serial = serial_;
    const int answerBefore = current_;
    Select(caret, caret);
    if (!clicksFrozen_)
        SelectAnswerAtCaret(e);
    if (Gone(serial))
        return;
    if (current_ == answerBefore)
        Publish(e, "scrollBadClick", 1);
    if (Gone(serial))
        return;
    if (step.how == ClickHow::Double && !clicksFrozen_)
        SelectAnswerAtCaret(e);
    if (Gone(serial))
        return;
    focus_ = false;
    stale_ = false;
    e->paints = true;
}

std::vector<Entry> BoxModel::entries(ListKind kind) const {
    std::vector<Entry> out;
    const Entry swapped = shown_ ? creation_.of[Answers][shown_ - 1] : Entry{};
    const int a = swapped.lo, b = swapped.hi;
    const int delta = static_cast<int>(shownText_.size()) - (b - a);
    auto among = [&](int x) { return shown_ && a <= x && x < b; };
    auto moved = [&](int x) { return shown_ && x >= b ? x + delta : x; };
    int index = 0;
    for (const Entry& at : creation_.of[kind]) {
        ++index;
        // An empty stretch, its last character before its first, has only its place.
        const bool empty = kind != Arrows && at.hi == at.lo - 1;
        if (at.state != Entry::Placed) {
            out.push_back(at);
        } else if (kind == Answers) {
            out.push_back(answer(index));
        } else if (among(at.lo) || (kind != Arrows && !empty && among(at.hi))) {
            // Its words, or some of them, are not shown: set aside, its place kept.
            out.push_back({Entry::Aside, at.lo, at.hi});
        } else {
            const int lo = moved(at.lo);
            out.push_back(PlacedAt(lo, kind == Arrows ? at.hi : empty ? lo - 1 : moved(at.hi)));
        }
    }
    return out;
}

Lists BoxModel::lists() const {
    Lists now;
    for (int kind = 0; kind < kListKinds; ++kind)
        now.of[kind] = entries(static_cast<ListKind>(kind));
    return now;
}

}  // namespace session
