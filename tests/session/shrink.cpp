/*
 * Reduces a failing list of steps greedily. Shrink first cuts out runs of steps, then swaps single
 * steps for the simpler ones SimplerSteps offers, and keeps a candidate only if the caller's test
 * says it still fails. It repeats both passes until a round changes nothing or the caller gives
 * up. ShorterTexts supplies the reduced passages for a step that creates a box.
 */
#include "tests/session/shrink.h"

#include <cctype>
#include <cstring>
#include <string>

namespace session {

namespace {

// strchr also finds the terminating null of its string, so '\0' has to be ruled out separately.
bool IsMarker(char c) {
    return std::strchr("|]{}[^", c) != nullptr && c != '\0';
}

// The passage without one of its pieces: a line, then a word, then a single marker (a "^"
// with its code), then a single character, in the order of the text.
std::vector<std::string> ShorterTexts(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        // A text of a single line is not offered as an empty one. "ab\ncd" gives "cd" and then
        // "ab\n".
        if (start > 0 || end < text.size())
            out.push_back(text.substr(0, start) + text.substr(end));
        start = end;
    }
    for (std::size_t i = 0; i < text.size();) {
        // A dot can continue a word but not begin one, so "go a.b now" loses " a.b" as one piece
        // and becomes "go now". The casts matter because isalnum is undefined for negative char
        // values.
        if (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_') {
            std::size_t end = i;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                         text[end] == '_' || text[end] == '.'))
                ++end;
            // The word and a blank before it.
            const std::size_t from = i > 0 && text[i - 1] == ' ' ? i - 1 : i;
            out.push_back(text.substr(0, from) + text.substr(end));
            i = end;
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsMarker(text[i]))
            continue;
        // A "^" that ends the text has no code after it, so it goes alone.
        const std::size_t length = text[i] == '^' && i + 1 < text.size() ? 2 : 1;
        out.push_back(text.substr(0, i) + text.substr(i + length));
    }
    // Last, any one character of a short text (a blank, half a line end).
    if (text.size() <= 200)
        for (std::size_t i = 0; i < text.size(); ++i)
            out.push_back(text.substr(0, i) + text.substr(i + 1));
    return out;
}

}  // namespace

// Lists variants of the step, each with one thing made simpler, in the order they are to be tried.
// Every change is guarded so that it is offered only when it alters the step: Shrink asks again
// after each success, and a variant equal to its step would keep failing and be accepted without
// end.
std::vector<Step> SimplerSteps(const Step& step) {
    std::vector<Step> out;
    auto with = [&](auto change) {
        Step simpler = step;
        change(simpler);
        out.push_back(simpler);
    };
    switch (step.action) {
    case Action::Create: {
        const BoxArgs& a = step.args;
        const BoxArgs plain;
        if (a.mode != 0 && a.mode != 1 && a.mode != 2 && a.mode != 3)
            with([](Step& s) { s.args.mode = 0; });
        if (a.answer != 0)
            with([](Step& s) { s.args.answer = 0; });
        if (a.replaceFlag)
            with([](Step& s) { s.args.replaceFlag = 0; });
        if (a.replace.size() > 1)
            with([](Step& s) { s.args.replace = "Z"; });
        if (a.x != plain.x || a.y != plain.y)
            with([&](Step& s) { s.args.x = plain.x, s.args.y = plain.y; });
        if (a.width != plain.width || a.height != plain.height)
            with([&](Step& s) { s.args.width = plain.width, s.args.height = plain.height; });
        if (a.font != plain.font || a.bold)
            with([&](Step& s) { s.args.font = plain.font, s.args.bold = 0; });
        for (const std::string& text : ShorterTexts(a.text))
            with([&](Step& s) { s.args.text = text; });
        break;
    }
    case Action::Click:
        if (step.how != ClickHow::Plain)
            with([](Step& s) { s.how = ClickHow::Plain; });
        break;
    case Action::Key: {
        // Keeps only what follows the last plus, so "X+Y" becomes "Y".
        const std::size_t plus = step.text.rfind('+');
        if (plus != std::string::npos)
            with([&](Step& s) { s.text = step.text.substr(plus + 1); });
        if (step.text != "A")
            with([](Step& s) { s.text = "A"; });
        break;
    }
    case Action::Scroll:
        // The direction is kept: -5 becomes -1, and 5 becomes 1.
        if (step.a > 1 || step.a < -1)
            with([](Step& s) { s.a = s.a > 0 ? 1 : -1; });
        break;
    case Action::HostGone:
        break;
    case Action::Call:
        if (step.text.size() > 1)
            with([](Step& s) { s.text = s.text.substr(0, 1); });
        // Both 0 and 1 count as simple already, so neither is turned into the other.
        if (step.a != 0 && step.a != 1)
            with([](Step& s) { s.a = 1; });
        if (step.b != 0 && step.b != 1)
            with([](Step& s) { s.b = 1; });
        break;
    }
    // A handler: none at all, then its own step made simpler.
    if (!step.then.empty()) {
        with([](Step& s) {
            s.then.clear();
            s.on.clear();
        });
        // The recursion simplifies the handler's step by the same rules, while the outer step and
        // the variable it waits on stay as they are.
        for (const Step& simpler : SimplerSteps(step.then.front()))
            with([&](Step& s) { s.then = {simpler}; });
    }
    return out;
}

// The steps passed in are taken to fail already and come back unchanged if no smaller candidate
// does. giveUp is asked between tries, so a test under way is finished first. tries may be null.
std::vector<Step> Shrink(std::vector<Step> steps, const StillFails& stillFails,
                         const std::function<bool()>& giveUp, int* tries) {
    int count = 0;
    auto fails = [&](const std::vector<Step>& candidate) {
        ++count;
        return stillFails(candidate);
    };
    bool progress = true;
    while (progress && !giveUp()) {
        progress = false;
        // Runs of steps, halving (the candidate must still begin with a box made).
        for (std::size_t size = steps.size() / 2; size >= 1 && !giveUp(); size /= 2) {
            // With 10 steps the run sizes are 5, 2 and 1. The size is not recomputed when steps
            // shrinks within a pass, hence the min that stops the cut at the end.
            for (std::size_t i = 0; i < steps.size() && !giveUp();) {
                std::vector<Step> candidate(steps.begin(), steps.begin() + i);
                candidate.insert(candidate.end(),
                                 steps.begin() + std::min(steps.size(), i + size), steps.end());
                if (!candidate.empty() && candidate.front().action == Action::Create &&
                    fails(candidate)) {
                    // i stays put, because the steps after the removed run have moved up to it.
                    steps = candidate;
                    progress = true;
                } else {
                    i += size;
                }
            }
        }
        // Each step that is left, made simpler while that still fails.
        for (std::size_t i = 0; i < steps.size() && !giveUp(); ++i) {
            // After a success the variants are made afresh from the simplified step, so several
            // reductions can add up on one step before the next is tried.
            for (bool simpler = true; simpler && !giveUp();) {
                simpler = false;
                for (const Step& step : SimplerSteps(steps[i])) {
                    if (giveUp())
                        break;
                    std::vector<Step> candidate = steps;
                    candidate[i] = step;
                    if (fails(candidate)) {
                        steps = candidate;
                        simpler = progress = true;
                        break;
                    }
                }
            }
        }
    }
    if (tries)
        *tries = count;
    return steps;
}

}  // namespace session
