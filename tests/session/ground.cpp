/*
 * Works out which colour a passage's decorations leave on a character's cell, and turns
 * differences between two sets of lists into pixel checks. GroundAt settles the ground by testing
 * the painted kinds in order of precedence, and ModelGround puts the model's swapped-in answer
 * ahead of that order. GroundChecks walks a range of characters, compares the model's lists with
 * the box's own, and emits a check only where the two disagree and the pixel can tell them apart.
 */
#include "tests/session/ground.h"

#include <algorithm>

namespace session {

namespace {

// With behindLast, hi is the place after the last character; without it, hi is the last character
// itself. An entry 4..7 holds 4 to 6 in the first case and 4 to 7 in the second. An empty stretch,
// hi one below lo, holds nothing either way.
bool Holds(const Entry& e, int p, bool behindLast) {
    return e.state == Entry::Placed && e.lo <= p && (behindLast ? p < e.hi : p <= e.hi);
}

bool Underlined(const Lists& lists, int p) {
    for (const Entry& u : lists.of[Underlines])
        if (Holds(u, p, false))
            return true;
    return false;
}

}  // namespace

std::uint32_t GroundColour(Ground ground) {
    switch (ground) {
    case Ground::Answer: return 0x000000;
    case Ground::Shade: return 0xCACACA;
    case Ground::Key: return 0xFEC15D;
    case Ground::Box: return 0x181818;
    // The top byte is set, so this value equals no 0xRRGGBB colour.
    default: return 0xFFFFFFFF;
    }
}

Ground GroundAt(const Lists& lists, int current, int key, int p) {
    const std::vector<Entry>& answers = lists.of[Answers];
    const int count = static_cast<int>(answers.size());
    auto answerHolds = [&](int n) { return n >= 1 && n <= count && Holds(answers[n - 1], p, true); };
    // The chosen answer is drawn last, over everything.
    if (answerHolds(current))
        return Ground::Answer;
    const bool chosen = current >= 1 && current <= count && answers[current - 1].state == Entry::Placed;
    const Entry was = chosen ? answers[current - 1] : Entry{};
    // Both ends count as touching: with the chosen answer at 10..15, a shade 15..20 is dropped
    // whole, while a shade 5..20 around the answer stays.
    auto touchesChosen = [&](int a, int b) {
        return chosen && ((was.lo <= a && a <= was.hi) || (was.lo <= b && b <= was.hi));
    };
    // A shade is not drawn where it starts or ends in the chosen answer.
    for (const Entry& shade : lists.of[Shades])
        if (Holds(shade, p, false) && !touchesChosen(shade.lo, shade.hi))
            return Ground::Shade;
    // The key number is tried as an answer first, and below as a 1-based insertion box.
    if (answerHolds(key))
        return Ground::Key;
    const std::vector<Entry>& boxes = lists.of[InsertBoxes];
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (Holds(boxes[i], p, false))
            return static_cast<int>(i) + 1 == key ? Ground::Key : Ground::Box;
    return Ground::Plain;
}

Ground ModelGround(const BoxModel& model, int p) {
    // The answer showing the replace text is the chosen one, drawn over everything in it.
    if (model.shownAnswer() && Holds(model.answer(model.shownAnswer()), p, true))
        return Ground::Answer;
    return GroundAt(model.lists(), model.currentAnswer(), model.keyYellowBox(), p);
}

bool ModelUnderlined(const BoxModel& model, int p) {
    return Underlined(model.lists(), p);
}

std::vector<CellCheck> GroundChecks(const BoxModel& model, const Lists& actual,
                                    const ControlLayout& layout, int first, int last,
                                    std::size_t most) {
    std::vector<CellCheck> checks;
    if (model.screenStale())
        return checks;
    const int lines = layout.LineCount();
    auto lineOf = [&](int p) { return layout.LineOf(std::max(0, p)); };
    // A line whose line above has any underline, the box's or the model's, gets a rule in the
    // row its ground is looked at: left out.
    std::vector<bool> ruled(lines + 2, false);
    auto rule = [&](const Entry& u) {
        if (u.state != Entry::Placed || u.hi < u.lo)
            return;
        for (int l = lineOf(u.lo); l <= lineOf(u.hi) && l + 1 <= lines; ++l)
            ruled[l + 1] = true;
    };
    const Lists expected = model.lists();
    for (const Entry& u : actual.of[Underlines])
        rule(u);
    for (const Entry& u : expected.of[Underlines])
        rule(u);
    const Entry swapped = model.shownAnswer() ? model.answer(model.shownAnswer()) : Entry{};
    const std::string& text = model.text();
    // Both sides get the model's chosen answer and key, so a difference comes from the lists and
    // not from the choice.
    auto ground = [&](int p, Ground* want, Ground* have) {
        *want = ModelGround(model, p);
        *have = GroundAt(actual, model.currentAnswer(), model.keyYellowBox(), p);
    };
    for (int p = first; p <= last && p < static_cast<int>(text.size()) && checks.size() < most; ++p) {
        if (p < 0 || text[p] == '\r' || text[p] == '\n')
            continue;
        int x = 0, y = 0;
        if (!layout.CellOf(p, &x, &y))
            continue;
        const std::string character = "character " + std::to_string(p) + " " + Quote(std::string(1, text[p]));
        auto check = [&](int dx, int dy, std::uint32_t colour, bool equal, const std::string& what) {
            checks.push_back({p, dx, dy, x + dx, y + dy, colour, equal, character + what});
        };
        Ground want, have;
        ground(p, &want, &have);
        if (!ruled[lineOf(p)] && want != have) {
            const bool plain = want == Ground::Plain;
            // Plain has no colour to expect, so the check is then that the box's colour is absent.
            // Model plain and box shaded gives "not 0xCACACA"; the reverse gives "equal to
            // 0xCACACA".
            check(1, 1, GroundColour(plain ? have : want), !plain,
                  plain ? ": nothing of the box's drawn on its ground" : ": its ground as the model has it");
        }
        // The underline rule, in the second row of the line below, where nothing black is.
        const bool inSwap = swapped.state == Entry::Placed && swapped.lo <= p && p < swapped.hi;
        const bool underline = Underlined(expected, p);
        // The replace text's own stretch is left out, and the row below must lie inside the
        // formatting rectangle: a cell at y 100 needs a bottom of at least 118.
        if (inSwap || underline == Underlined(actual, p) || y + kCellHeight + 2 > layout.Bottom())
            continue;
        Ground wantBelow, haveBelow;
        // The rule is black like an answer's ground, so a cell over an answer in either set of
        // lists could not show whether the rule is there.
        ground(layout.CharAt(x + 1, y + kCellHeight + 1), &wantBelow, &haveBelow);
        if (wantBelow == Ground::Answer || haveBelow == Ground::Answer)
            continue;
        check(1, kCellHeight + 1, 0x000000, underline, underline ? ": underlined" : ": not underlined");
    }
    return checks;
}

}  // namespace session
