// What an examinee and a course do to a box in a session: one step at a time, each as plain
// data, so that a session can be generated, replayed, shrunk and written as a course script.
#pragma once

#include <string>
#include <vector>

namespace session {

// The exports a step may call besides the two that make a box.
enum class Call {
    Erase,
    Cut,
    Copy,
    Paste,           // text
    Clear,
    Undo,
    SetFocus,
    GetText,         // text (ignored by the box)
    SetReplaceText,  // text
    MakeLineVisible,         // a
    MakeLineVisibleForceIt,  // a
    FreezeScroll,
    HitNext,
    SetKeyYellowBox,  // a
    FreezeEssayBox,   // a
    EssayBoxSetSel,   // a, b
    SetBlueBox,       // a, b
    GetSelLow,
    GetSelHi,
    Exists,
};
// The export's name, as a course calls it.
const char* CallName(Call call);
enum class ResultKind { None, Number, Text };
ResultKind CallResult(Call call);

// The creation arguments of EditboxDisplayfromVar.
struct BoxArgs {
    std::string text;
    int x = 20, y = 20, height = 160, width = 360;
    std::string font = "Arial";
    int fontHeight = 16, bold = 0, mode = 0, answer = 0;
    std::string replace;
    int replaceFlag = 0;
};

enum class Action {
    Create,      // args
    Call,        // call, a, b, text
    Click,       // a: the character aimed at; how: the buttons and keys
    Key,         // text: keys as a course names them, "A", "Shift+Left", "Ctrl+V"
    Scroll,      // a: lines, negative up (the scroll bar's arrows, then the end of the scroll)
    HostGone,    // the runtime's main window destroyed, the box with it; the runtime opens anew
};
enum class ClickHow { Plain, Double, Shift, Ctrl, Right };

struct Step {
    Action action = Action::Call;
    Call call = Call::Exists;
    ClickHow how = ClickHow::Plain;
    int a = 0, b = 0;
    std::string text;
    BoxArgs args;
    // A course handler for this step: when the box assigns the variable `on`, the runtime
    // runs `then` (one call or a new box) inside that assignment, once.
    std::string on;
    std::vector<Step> then;
};

Step Create(const BoxArgs& args);
Step CallStep(Call call, int a = 0, int b = 0, const std::string& text = "");
Step Click(int character, ClickHow how = ClickHow::Plain);
Step Key(const std::string& keys);
Step Scroll(int lines);
Step HostGone();
// The step with a handler: when the box assigns `on` during it, `then` runs.
Step When(Step step, const std::string& on, const Step& then);
// The calls a handler may make (no layout of the control needed): an erase, a paste, an undo;
// or a new box.
bool HandlerStep(const Step& step);

// One line for messages and the replay log: "click 12", "key Ctrl+V", "SetKeyYellowBox(2)",
// with a handler "click on character 12 (when currentAnswer is assigned: EditboxErase())".
std::string Describe(const Step& step);

// A course script string: quoted, with the escapes the script language reads back.
std::string Quote(const std::string& text);

}  // namespace session
