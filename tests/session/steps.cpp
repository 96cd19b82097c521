/*
 * Builds session steps as plain data and turns them back into one line of text. The builder
 * functions fill only the fields their action reads and leave the rest at the defaults of Step;
 * When then adds a handler to a finished step. Describe goes the other way: it picks the fields by
 * action, and for a call it takes the export's name from one table, which also gives the kind of
 * result. No state is kept between calls.
 */
#include "tests/session/steps.h"

#include <cstdio>

#include "host/script.h"

namespace session {

namespace {
struct CallInfo {
    Call call;
    const char* name;
    ResultKind result;
};
// Searched by the call value, so the rows may stand in any order, but each Call needs one.
const CallInfo kCalls[] = {
    {Call::Erase, "EditboxErase", ResultKind::Number},
    {Call::Cut, "EditboxCut", ResultKind::Text},
    {Call::Copy, "EditboxCopy", ResultKind::Text},
    {Call::Paste, "EditboxPaste", ResultKind::Number},
    {Call::Clear, "EditboxClear", ResultKind::Number},
    {Call::Undo, "EditboxUndo", ResultKind::Number},
    {Call::SetFocus, "EditBoxSetFocus", ResultKind::Number},
    {Call::GetText, "EditboxGetText", ResultKind::Text},
    {Call::SetReplaceText, "SetReplaceText", ResultKind::Number},
    {Call::MakeLineVisible, "MakeLineVisible", ResultKind::None},
    {Call::MakeLineVisibleForceIt, "MakeLineVisibleForceIt", ResultKind::None},
    {Call::FreezeScroll, "FreezeScroll", ResultKind::Number},
    {Call::HitNext, "EssayBoxHitNext", ResultKind::None},
    {Call::SetKeyYellowBox, "SetKeyYellowBox", ResultKind::None},
    {Call::FreezeEssayBox, "FreezeEssayBox", ResultKind::None},
    {Call::EssayBoxSetSel, "EssayBoxSetSel", ResultKind::None},
    {Call::SetBlueBox, "SetBlueBox", ResultKind::None},
    {Call::GetSelLow, "EssayBoxGetSelLow", ResultKind::Number},
    {Call::GetSelHi, "EssayBoxGetSelHi", ResultKind::Number},
    {Call::Exists, "EditBoxExists", ResultKind::Number},
};
const CallInfo& Info(Call call) {
    for (const CallInfo& info : kCalls)
        if (info.call == call)
            return info;
    // Reached only for a Call without a row, which would then pass as EditboxErase with a number
    // result.
    return kCalls[0];
}
}  // namespace

const char* CallName(Call call) {
    return Info(call).name;
}

ResultKind CallResult(Call call) {
    return Info(call).result;
}

Step Create(const BoxArgs& args) {
    Step step;
    step.action = Action::Create;
    step.args = args;
    return step;
}

// Stores a, b and text even for a call that takes none of them; DescribeAction prints only those
// the call takes.
Step CallStep(Call call, int a, int b, const std::string& text) {
    Step step;
    step.action = Action::Call;
    step.call = call;
    step.a = a;
    step.b = b;
    step.text = text;
    return step;
}

Step Click(int character, ClickHow how) {
    Step step;
    step.action = Action::Click;
    step.a = character;
    step.how = how;
    return step;
}

Step Key(const std::string& keys) {
    Step step;
    step.action = Action::Key;
    step.text = keys;
    return step;
}

Step Scroll(int lines) {
    Step step;
    step.action = Action::Scroll;
    step.a = lines;
    return step;
}

Step HostGone() {
    Step step;
    step.action = Action::HostGone;
    return step;
}

// Works on its own copy, so the caller's step stays as it was. Assigning the list replaces an
// earlier handler: a step carries at most one.
Step When(Step step, const std::string& on, const Step& then) {
    step.on = on;
    step.then = {then};
    return step;
}

bool HandlerStep(const Step& step) {
    if (step.action == Action::Create)
        return true;
    // The action is tested first because every step has a call value, even a click or a key.
    return step.action == Action::Call &&
           (step.call == Call::Erase || step.call == Call::Paste || step.call == Call::Undo);
}

std::string Quote(const std::string& text) {
    return QuoteString(text);
}

namespace {

std::string DescribeAction(const Step& step) {
    // Indexed by the value of ClickHow, so the order must match that enum: Shift is 2 and gives
    // "shift click".
    static const char* const kHow[] = {"click", "double click", "shift click", "ctrl click",
                                       "right click"};
    switch (step.action) {
    case Action::Create: {
        const BoxArgs& a = step.args;
        // Eight integers of up to 11 characters and nine separators take at most 106 of the 159
        // usable characters, leaving 53 or more for the quoted font; snprintf cuts off anything
        // beyond. The text and the replacement can be longer, so they are joined as strings
        // outside the buffer. Height goes before width.
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, "%d, %d, %d, %d, %s, %d, %d, %d, %d, ", a.x, a.y,
                      a.height, a.width, Quote(a.font).c_str(), a.fontHeight, a.bold, a.mode,
                      a.answer);
        return "EditboxDisplayfromVar(" + Quote(a.text) + ", " + numbers + Quote(a.replace) +
               ", " + std::to_string(a.replaceFlag) + ")";
    }
    case Action::Click:
        return std::string(kHow[static_cast<int>(step.how)]) + " on character " +
               std::to_string(step.a);
    case Action::Key:
        return "key " + step.text;
    case Action::Scroll:
        return "scroll " + std::to_string(step.a);
    case Action::HostGone:
        return "the runtime's main window destroyed";
    case Action::Call:
        break;
    }
    std::string call = std::string(CallName(step.call)) + "(";
    // Groups the calls by the arguments they show: EssayBoxSetSel with a 2 and b 5 gives
    // "EssayBoxSetSel(2, 5)".
    switch (step.call) {
    case Call::Paste:
    case Call::GetText:
    case Call::SetReplaceText:
        call += Quote(step.text);
        break;
    case Call::MakeLineVisible:
    case Call::MakeLineVisibleForceIt:
    case Call::SetKeyYellowBox:
    case Call::FreezeEssayBox:
        call += std::to_string(step.a);
        break;
    case Call::EssayBoxSetSel:
    case Call::SetBlueBox:
        call += std::to_string(step.a) + ", " + std::to_string(step.b);
        break;
    // Calls without arguments keep empty parentheses, as in "EditboxUndo()".
    default:
        break;
    }
    return call + ")";
}

}  // namespace

std::string Describe(const Step& step) {
    const std::string action = DescribeAction(step);
    if (step.then.empty())
        return action;
    // Only the handler's own action is described, not a handler nested inside it.
    return action + " (when " + step.on + " is assigned: " + DescribeAction(step.then[0]) + ")";
}

}  // namespace session
