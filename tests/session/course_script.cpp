/*
 * Writes a played session out as one script text, step by step, and closes it with checks of the
 * final state. It runs no model: the caller has applied the steps already and hands over each
 * expected result and the FinalState. CallStatement serves both the steps and their handlers, so a
 * call is checked the same way in both places. Describe supplies the wording of creations and
 * calls, with the handler taken off first, because the loop writes the handler on lines of its
 * own.
 */
#include "tests/session/course_script.h"

#include <cstdio>

namespace session {

namespace {

std::string Value(const Result& r) {
    if (r.kind == ResultKind::Text)
        return r.null ? "0" : Quote(r.text);  // no string comes back as the number 0
    return std::to_string(r.number);
}

// The step alone, without its handler.
Step Bare(Step step) {
    // The step is a copy, so the caller's keeps its handler, which CourseScript still needs for
    // the `once` and `when` lines.
    step.then.clear();
    step.on.clear();
    return step;
}

// Keeps Describe's text from the first parenthesis on, so that text must contain one: without it
// find gives npos and substr throws.
std::string Arguments(const Step& step) {
    const std::string described = Describe(Bare(step));
    return described.substr(described.find('('));
}

// A box made or a call, checked where the model knows its result.
std::string CallStatement(const Step& step, const Result& result) {
    if (step.action == Action::Create)
        return "expect " + Describe(Bare(step)) + " = 0";
    if (CallResult(step.call) == ResultKind::None)
        return Describe(Bare(step));
    return "expect " + std::string(CallName(step.call)) + Arguments(step) + " = " + Value(result);
}

// Pads to six digits, so 0xFF becomes `0x0000FF`. The buffer has room for eight digits with the
// prefix and the terminator.
std::string Hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
    return text;
}

std::string Point(const ScriptStep& s) {
    return std::to_string(s.x) + ", " + std::to_string(s.y);
}

// A click is written by its character index alone: character 0 clicked at 41, 29 comes out as
// `char 0`, without the point.
std::string Character(const ScriptStep& s) {
    return "char " + std::to_string(s.step.a);
}

}  // namespace

const std::vector<std::string>& BoxVariables() {
    static const std::vector<std::string> names = {
        "scrollMonitor",  "scrollTopLine",    "scrollBottomLine",      "scrollBadClick",
        "currentAnswer",  "MonitorEssayBox",  "EssayBoxTypeSinceNext", "MonitorDumbArrowHit",
        "MonitorLastKey", "EssayBoxSelLow",   "EssayBoxSelHi",         "EssayBoxLastKey"};
    return names;
}

std::string CourseScript(const std::vector<std::string>& about,
                         const std::vector<ScriptStep>& steps, const FinalState& final) {
    std::string out;
    for (const std::string& line : about)
        out += "-- " + line + "\n";
    out += "load \"edit.dll\"\nplace 100, 70\n\n";
    for (const ScriptStep& s : steps) {
        const Step& step = s.step;
        // The course's handler for this step only: armed before it, gone after it.
        if (!step.then.empty())
            out += "once " + step.on + ": " + CallStatement(step.then.front(), s.handlerResult) + "\n";
        switch (step.action) {
        case Action::Create:
        case Action::Call:
            out += CallStatement(step, s.result) + "\n";
            break;
        case Action::Click:
            switch (step.how) {
            case ClickHow::Plain: out += "click " + Character(s) + "\n"; break;
            case ClickHow::Double: out += "doubleclick " + Character(s) + "\n"; break;
            case ClickHow::Right: out += "rightclick " + Character(s) + "\n"; break;
            case ClickHow::Shift:
            case ClickHow::Ctrl: {
                // Pressed and released around the click, so that the modifier is not still down
                // for the next step.
                const char* key = step.how == ClickHow::Shift ? "\"Shift\"" : "\"Ctrl\"";
                out += std::string("press ") + key + "\nclick " + Character(s) + "\nrelease " + key + "\n";
                break;
            }
            }
            break;
        case Action::Key:
            out += "key " + Quote(step.text) + "\n";
            break;
        case Action::Scroll:
            out += "scroll " + Point(s) + ", " + std::to_string(step.a) + "\n";
            break;
        case Action::HostGone:
            out += "-- Here the runtime's main window is destroyed, the box with it: no statement does\n"
                   "-- that, so from here on this script is not the session.\n";
            break;
        }
        // Written even if the handler never ran, so that it cannot answer an assignment of a later
        // step.
        if (!step.then.empty())
            out += "when " + step.on + ": nothing\n";
    }
    out += "wait 100\n";
    // Without a box only the pixels, the variables and the erase below are checked.
    if (final.boxUp) {
        out += "expect EditboxGetText(\"\") = " + Quote(final.text) + "\n";
        out += "expect EssayBoxGetSelLow() = " + std::to_string(final.selection.start) + "\n";
        out += "expect EssayBoxGetSelHi() = " + std::to_string(final.selection.end) + "\n";
        out += std::string("expect FocusWindow ") + (final.focusInBox ? "<>" : "=") +
               " PresentationWindow\n";
    }
    for (const PixelCheck& p : final.pixels) {
        out += "-- " + p.what + "\n";
        out += "expect CharPixel(" + std::to_string(p.character) + ", " + std::to_string(p.dx) +
               ", " + std::to_string(p.dy) + ") " + (p.equal ? "= " : "<> ") + "Shown(" +
               Hex(p.colour) + ")\n";
    }
    for (const Assignment& a : final.values)
        out += "expect " + a.name + " = " + (a.number ? a.value : Quote(a.value)) + "\n";
    for (const std::string& name : final.unassigned)
        out += "expect unset " + name + "\n";
    // This comes last because it takes down the box the checks above read. It is written with no
    // box up too, where an untouched `answer` expects 0.
    out += "expect EditboxErase() = " + std::to_string(final.answer) + "\n";
    return out;
}

}  // namespace session
