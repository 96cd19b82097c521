/*
 * Draws random boxes and steps for a session from one seeded Rng. NextStep gives one step at a
 * time: Trigger picks it by the state of the model and the view, AssignedBy names the variables it
 * may set, and now and then a handler waiting for one of them is attached. RandomBox supplies the
 * boxes for plain steps and handlers alike. The caller has to apply each step to the model before
 * asking for the next, since the choices follow the box that is up. Adding, removing or moving a
 * draw changes the rest of the session for a given seed.
 */
#include "tests/session/generator.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace session {

std::uint64_t Rng::Next() {
    // splitmix64: small, and the same everywhere.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // Only the copy `z` is mixed; the state itself just advances by the fixed step above, so a
    // seed of 0 gives a varied sequence too.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. An n of zero or less gives 0 without using up a draw.
int Rng::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

// Both ends are included: Between(1, 4) is 1 + Below(4). A reversed range gives lo without a draw,
// while equal ends still use one.
int Rng::Between(int lo, int hi) {
    return hi < lo ? lo : lo + Below(hi - lo + 1);
}

bool Rng::Chance(int percent) {
    return Below(100) < percent;
}

namespace {

// No word holds a marker character, so the markers of a passage are exactly those RandomPassage
// inserts.
const char* const kWords[] = {"the", "quick", "fox", "jumps", "over", "lazy", "dogs", "now",
                              "We",  "saw",   "birds", "They", "ran", "far", "away", "and",
                              "flew", "off",  "a",    "xy",  "one", "two", "B", "D."};
const char* const kReplaceTexts[] = {"", "Z", "____", "__(gap)__", "REPLACED TEXT", "yes",
                                     "a much longer replacement than any answer"};
const char* const kFonts[] = {"Arial", "Courier New", "Times New Roman"};
// The bar must stay first, because RandomPassage treats kind 0 apart. The 5 in its loop and in its
// Below(5) draws is the length of this string.
const char kStretchMarkers[] = "|]{}[";

std::string Words(Rng& rng, int count) {
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i)
            line += ' ';
        line += rng.Pick(kWords);
    }
    return line;
}

// Plain lines of words: now and then a long one that the box wraps, CR LF or a bare LF.
std::string PlainText(Rng& rng, int maxLines) {
    const std::string lineEnd = rng.Chance(15) ? "\n" : "\r\n";
    // One text in five ignores maxLines and gets 8 to 16 lines. At 16 pixels a line, 8 lines take
    // 128 pixels, more than the smaller boxes are high.
    const int lines = rng.Chance(20) ? rng.Between(8, 16) : rng.Between(1, maxLines);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i)
            text += lineEnd;
        text += Words(rng, rng.Chance(10) ? rng.Between(18, 36) : rng.Between(1, 9));
    }
    return text;
}

// Where markers may go: between words mostly, inside a word now and then.
int MarkerPlace(Rng& rng, const std::string& text) {
    // The result is an insert position from 0 to length, where length means behind the last
    // character.
    const int length = static_cast<int>(text.size());
    if (rng.Chance(20))
        return rng.Between(0, length);
    for (int tries = 0; tries < 8; ++tries) {
        const int at = rng.Between(0, length);
        // The test for 0 comes first, so that text[at - 1] is not read in front of the text. After
        // eight misses the end of the text is taken, which keeps the loop bounded.
        if (at == 0 || at == length || text[at - 1] == ' ' || text[at] == ' ' ||
            text[at] == '\r' || text[at] == '\n')
            return at;
    }
    return length;
}

}  // namespace

std::string RandomPassage(Rng& rng) {
    const std::string text = PlainText(rng, 6);
    // (where, what, order among inserts at one place)
    std::vector<std::pair<int, std::string>> inserts;
    // One character both opens and closes a stretch, as in `{D{`, hence two places per pair. Each
    // kind draws its places without regard to the others, so stretches of different kinds can
    // nest, touch or cross.
    for (int kind = 0; kind < 5; ++kind) {
        const char marker = kStretchMarkers[kind];
        const int pairs = kind == 0 ? (rng.Chance(90) ? rng.Between(1, 4) : 0) : rng.Between(0, 2);
        std::vector<int> places;
        for (int i = 0; i < 2 * pairs; ++i)
            places.push_back(MarkerPlace(rng, text));
        // An empty stretch now and then: both markers at one place.
        if (pairs && rng.Chance(8))
            places[1] = places[0];
        std::sort(places.begin(), places.end());
        for (int place : places)
            inserts.push_back({place, std::string(1, marker)});
    }
    const int arrows = rng.Between(0, 3);
    for (int i = 0; i < arrows; ++i) {
        // The `^` and the character behind it are one insert, so no other insert can come between
        // them.
        std::string mark = "^";
        const int code = rng.Below(100);
        if (code < 50)
            mark += '6';
        else if (code < 80)
            mark += '7';
        else if (code < 88)
            mark += static_cast<char>('a' + rng.Below(26));
        else if (code < 96)
            mark += kStretchMarkers[rng.Below(5)];  // the "^" eats a marker
        else
            mark += '\r';  // or half a line end
        inserts.push_back({MarkerPlace(rng, text), mark});
    }
    // An odd marker that finds no partner.
    if (rng.Chance(10))
        inserts.push_back({MarkerPlace(rng, text), std::string(1, kStretchMarkers[rng.Below(5)])});
    // Inserts at one place go in a random order; later places first keep earlier ones valid.
    for (std::size_t i = inserts.size(); i > 1; --i)
        std::swap(inserts[i - 1], inserts[rng.Below(static_cast<int>(i))]);
    // The sort compares places only, and being stable it keeps the shuffled order among inserts at
    // one place. With single markers for 2 and 5, inserting at 5 first leaves 2 correct; the other
    // way round, 5 would point one character too early.
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string passage = text;
    for (const auto& insert : inserts)
        passage.insert(insert.first, insert.second);
    if (rng.Chance(4))
        passage += '^';  // a "^" at the very end
    return passage;
}

BoxArgs RandomBox(Rng& rng) {
    BoxArgs args;
    const int kind = rng.Below(100);
    // One draw cut into ranges: 62% mode 0, 18% mode 2, 12% mode 3, 4% mode 1, and the last 4%
    // split between 7 and -1, which get a passage as mode 0 does.
    args.mode = kind < 62 ? 0 : kind < 80 ? 2 : kind < 92 ? 3 : kind < 96 ? 1 : rng.Chance(50) ? 7 : -1;
    if (args.mode == 0 || args.mode == 7 || args.mode == -1) {
        args.text = RandomPassage(rng);
    } else {
        // An essay lengthened below grows by at most 74 characters a round: 12 words of up to five
        // letters, 11 spaces, a leading space and CR LF. It therefore ends between 2990 and 3063,
        // on either side of the limit.
        args.text = rng.Chance(8) ? "" : PlainText(rng, 5);
        // Now and then an essay at its 3000-character limit.
        if (args.mode == 2 && rng.Chance(2))
            while (args.text.size() < 2990)
                args.text += " " + Words(rng, 12) + "\r\n";
    }
    args.x = rng.Between(0, 120);
    args.y = rng.Between(0, 100);
    args.width = rng.Between(160, 400);
    args.height = rng.Chance(15) ? rng.Between(34, 60) : rng.Between(60, 260);
    args.font = rng.Pick(kFonts);
    args.fontHeight = 16;  // a 16-pixel cell: the lines the decorations assume
    args.bold = rng.Chance(15) ? 1 : 0;
    // An odd bar is rounded away. A bar behind `^` is counted as well, so this can differ from the
    // number of answers the box finds; it only steers the draw below.
    const int answers = std::count(args.text.begin(), args.text.end(), '|') / 2;
    const int answer = rng.Below(100);
    // With three answers: 0 in 40% of cases, 1 to 3 in 45%, and 5% each for 4, -1 and 100, numbers
    // that match no answer. Without answers the second range gives 1.
    args.answer = answer < 40 ? 0 : answer < 85 ? rng.Between(1, std::max(1, answers)) : answer < 90 ? answers + 1 : answer < 95 ? -1 : 100;
    args.replace = rng.Pick(kReplaceTexts);
    args.replaceFlag = rng.Chance(55) ? 1 : 0;
    return args;
}

namespace {

const char* const kLetters[] = {"A", "B", "Q", "Z", "E", "T"};
const char* const kPassageKeys[] = {"Space", "Return", "Backspace", "Delete", "Left", "Down",
                                    "Home", "PageDown", "Ctrl+V", "Ctrl+C", "Ctrl+X", "Ctrl+Z",
                                    "Shift+Right", "Tab"};
const char* const kEssayKeys[] = {"Space", "Return", "Backspace", "Delete", "Left", "Right",
                                  "Up", "Down", "Home", "End", "PageUp", "PageDown",
                                  "Shift+Left", "Shift+Right", "Shift+Down", "Ctrl+Left",
                                  "Ctrl+End", "Ctrl+A", "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z",
                                  "Tab", "Escape"};
const char* const kPlainKeys[] = {"Space", "Return", "Backspace", "Delete", "Left", "Right",
                                  "Up", "Down", "Home", "End", "Shift+Left", "Shift+Up"};
const char* const kPastes[] = {"x", "pasted", "two words", "line\r\nbreak", "|a|"};

std::string RandomKey(Rng& rng, int mode) {
    if (rng.Chance(45))
        return rng.Pick(kLetters);
    if (mode == 0)
        return rng.Pick(kPassageKeys);
    if (mode == 1)
        return rng.Pick(kPlainKeys);
    return rng.Pick(kEssayKeys);
}

// A character to click: in, just behind or just before an answer, or anywhere shown.
int ClickTarget(Rng& rng, const BoxModel& model, const View& view) {
    // The view must not be empty, which Trigger checks before it asks for a click. This draw
    // stands unless an answer is aimed at below.
    int target = rng.Between(view.first, view.last);
    if (model.mode() == 0 && model.answerCount() && rng.Chance(65)) {
        const Entry at = model.answer(rng.Between(1, model.answerCount()));
        if (at.state == Entry::Placed) {
            const int where = rng.Below(100);
            // For an answer at 3..6 this is 3 to 5, then 6, then 2. An empty answer has a width of
            // 0, and the max keeps the target at its lo.
            target = where < 60 ? at.lo + rng.Below(std::max(1, at.hi - at.lo))
                     : where < 85 ? at.hi
                                  : at.lo - 1;
        }
    }
    // An answer may lie outside the view, and one at 0 gives -1 as the place before it; such
    // targets are drawn again from the view.
    return target < view.first || target > view.last ? rng.Between(view.first, view.last) : target;
}

Step RandomCall(Rng& rng, const BoxModel& model, const View& view) {
    const int length = static_cast<int>(model.text().size());
    // Mostly a place in the text, otherwise -1, up to five behind the end, or -3 to 0. The two
    // ends of a selection are drawn independently, so the start may lie behind the end.
    auto position = [&] {
        const int kind = rng.Below(100);
        return kind < 70 ? rng.Between(0, length) : kind < 80 ? -1 : kind < 90 ? length + rng.Between(1, 5) : rng.Between(-3, 0);
    };
    struct Weighted {
        Call call;
        int weight;
    };
    const bool essay = model.mode() == 2 || model.mode() == 3;
    const Weighted calls[] = {
        {Call::SetReplaceText, 4}, {Call::FreezeScroll, 1},   {Call::SetKeyYellowBox, 4},
        {Call::MakeLineVisible, 3}, {Call::MakeLineVisibleForceIt, 2},
        {Call::EssayBoxSetSel, essay ? 6 : 3}, {Call::Cut, 2}, {Call::Copy, 2},
        {Call::Paste, essay ? 5 : 3}, {Call::Clear, 2}, {Call::Undo, essay ? 5 : 1},
        {Call::GetText, 2},        {Call::FreezeEssayBox, essay ? 3 : 1}, {Call::HitNext, 2},
        {Call::SetFocus, 4},       {Call::Exists, 1},         {Call::GetSelLow, 1},
        {Call::GetSelHi, 1},       {Call::SetBlueBox, 2},     {Call::Erase, 2},
    };
    int total = 0;
    for (const Weighted& w : calls)
        total += w.weight;
    // Walks the table, taking off each weight passed. A pick of 4 is not below SetReplaceText's 4,
    // becomes 0 and lands on FreezeScroll. As pick is below total, some entry is always found; new
    // entries need no other change here.
    int pick = rng.Below(total);
    Call call = Call::Exists;
    for (const Weighted& w : calls) {
        if (pick < w.weight) {
            call = w.call;
            break;
        }
        pick -= w.weight;
    }
    switch (call) {
    case Call::SetReplaceText:
        return CallStep(call, 0, 0, rng.Pick(kReplaceTexts));
    case Call::SetKeyYellowBox:
        // From -1 to one past the last answer, counting at least two answers: with four it is -1
        // to 5.
        return CallStep(call, rng.Between(-1, std::max(model.answerCount(), 2) + 1));
    case Call::MakeLineVisible:
    case Call::MakeLineVisibleForceIt:
        // Reaches two lines past view.lines, and zero or negative numbers in one case of ten.
        return CallStep(call, rng.Chance(10) ? rng.Between(-2, 0) : rng.Between(1, view.lines + 2));
    case Call::EssayBoxSetSel:
    case Call::SetBlueBox:
        return CallStep(call, position(), position());
    case Call::Paste: {
        std::string text = rng.Chance(8) ? "" : rng.Pick(kPastes);
        if (rng.Chance(5))
            text = Words(rng, rng.Between(10, 40));
        return CallStep(call, 0, 0, text);
    }
    case Call::GetText:
        return CallStep(call, 0, 0, "");
    case Call::FreezeEssayBox:
        return CallStep(call, rng.Chance(70) ? 1 : rng.Between(0, 2));
    default:
        return CallStep(call);
    }
}

// The variables a step may make the box assign, by the box it goes to: what a course handler
// can wait for.
std::vector<const char*> AssignedBy(const Step& step, const BoxModel& model) {
    // A creation is judged by the box it makes, since the one now up, if any, says nothing about
    // it.
    const int mode = step.action == Action::Create ? step.args.mode : model.mode();
    const bool passage = mode != 1 && mode != 2 && mode != 3;
    switch (step.action) {
    case Action::Create:
        // Listing a name twice doubles its share of the even pick in NextStep: here currentAnswer
        // gets half.
        if (passage)
            return {"currentAnswer", "currentAnswer", "scrollMonitor", "scrollBottomLine"};
        return {};
    case Action::Click:
        if (passage)
            return {"currentAnswer", "currentAnswer", "scrollBadClick", "scrollMonitor"};
        if (mode == 2)
            return {"EssayBoxSelLow", "EssayBoxSelHi", "MonitorEssayBox"};
        return {};
    case Action::Key:
        if (mode == 2)
            return {"MonitorEssayBox", "EssayBoxTypeSinceNext", "EssayBoxLastKey"};
        if (mode == 3)
            return {"MonitorEssayBox", "MonitorDumbArrowHit", "MonitorLastKey"};
        return {};
    case Action::Scroll:
        return passage ? std::vector<const char*>{"scrollMonitor", "scrollTopLine"}
                       : std::vector<const char*>{};
    // An empty list means no handler, so calls and HostGone never carry one.
    default:
        return {};
    }
}

// What the course does from inside that assignment: erase the box, put up the next one,
// paste, undo.
Step RandomHandler(Rng& rng) {
    // These steps are built directly and not through NextStep, so a handler never has a handler of
    // its own.
    const int what = rng.Below(100);
    if (what < 30)
        return CallStep(Call::Erase);
    if (what < 60)
        return Create(RandomBox(rng));
    if (what < 85)
        return CallStep(Call::Paste, 0, 0, rng.Pick(kPastes));
    return CallStep(Call::Undo);
}

Step Trigger(Rng& rng, const BoxModel& model, const View& view);

}  // namespace

Step NextStep(Rng& rng, const BoxModel& model, const View& view) {
    Step step = Trigger(rng, model, view);
    const std::vector<const char*> names = AssignedBy(step, model);
    // The step may assign the chosen variable but need not, so a handler can be attached and never
    // run.
    if (!names.empty() && rng.Chance(12))
        step = When(step, names[rng.Below(static_cast<int>(names.size()))], RandomHandler(rng));
    return step;
}

namespace {

// The step itself: a box made, a click, a key, a scroll or a call.
Step Trigger(Rng& rng, const BoxModel& model, const View& view) {
    // With no box up, three steps in four make one; the rest are keys and calls that find no box,
    // about 6% and 19% of all.
    if (!model.boxUp()) {
        if (rng.Chance(75))
            return Create(RandomBox(rng));
        if (rng.Chance(25))
            return Key(RandomKey(rng, 0));
        return RandomCall(rng, model, view);
    }
    const bool canClick = view.last >= view.first;
    const int roll = rng.Below(100);
    const int mode = model.mode();
    // The roll is held against rising limits, so each share is the gap between two of them: in
    // mode 0, 44% clicks, 12% keys and 6% scrolls. If nothing can be clicked, a roll below
    // `clicks` falls through to the keys, whose test has no lower limit.
    const int clicks = mode == 0 ? 44 : 24;
    if (roll < clicks && canClick) {
        const int how = rng.Below(100);
        ClickHow kind = how < 76 ? ClickHow::Plain
                        : how < 85 ? ClickHow::Double
                        : how < 90 ? ClickHow::Shift
                        : how < 95 ? ClickHow::Ctrl
                                   : ClickHow::Right;
        if (mode == 1 && kind == ClickHow::Right)
            kind = ClickHow::Plain;
        return Click(ClickTarget(rng, model, view), kind);
    }
    if (roll < (mode == 0 ? 56 : 62))
        return Key(RandomKey(rng, mode));
    // The amount is 1 to 4 either way, never 0.
    if (roll < (mode == 0 ? 62 : 66))
        return Scroll(rng.Chance(50) ? rng.Between(1, 4) : -rng.Between(1, 4));
    // Puts a new box up over the standing one, with no erase before it. When the chance fails, the
    // step becomes a call.
    if (roll < 70 && rng.Chance(40))
        return Create(RandomBox(rng));
    if (roll >= 99 && rng.Chance(10))  // some seconds each under wine
        return HostGone();
    return RandomCall(rng, model, view);
}

}  // namespace

}  // namespace session
