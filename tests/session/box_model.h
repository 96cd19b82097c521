// A model of the one box of edit.dll, in the terms its rules are written in: given the
// creation arguments and the steps of a session, what the control's text and selection are,
// which answer is chosen and which one shows the replace text, where every entry of the six
// lists must be, which course variables are assigned with which values in which order, and
// what each export returns. Window-free: where a rule leaves the outcome to the control's
// layout (which character a click falls on, where a line starts, where the caret goes for an
// arrow key or a word), the session asks the real control and hands the answer in.
//
// The model reads a passage's markup itself (passage_reading.h) and states everything after
// it on its own: the text as the stripped passage with the shown answer's words swapped for
// the replace text, the answer spots as the creation spots around that one swap, the other
// marks each end on its own around it, or set aside where an end lies among the swapped words.
//
// A step may carry a course handler: the runtime runs it inside the box's assignment of a
// variable, before the box goes on. Once a handler erased the box or put up another, the rest
// of the step touches neither: the box that was asked is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/session/passage_reading.h"
#include "tests/session/steps.h"

namespace session {

struct Assignment {
    std::string name;
    bool number;
    std::string value;
    bool operator==(const Assignment& o) const {
        return name == o.name && number == o.number && value == o.value;
    }
};
std::string Describe(const Assignment& assignment);

struct Result {
    ResultKind kind = ResultKind::None;
    long number = 0;
    bool null = true;  // Text: no string handed back
    std::string text;
};
std::string Describe(const Result& result);
bool SameResult(const Result& got, const Result& expected);

struct Selection {
    int start = 0, end = 0;  // ordered, as EM_GETSEL gives them
    bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
    bool operator!=(const Selection& o) const { return !(*this == o); }
};

// What the control says, asked by the session where the rules leave the outcome to it.
struct Layout {
    int caret = -1;        // Click: where the click point puts the caret (EM_CHARFROMPOS)
    int lineIndex = -1;    // MakeLineVisible(n): first character of line n - 1 (EM_LINEINDEX)
    Selection after;       // the control's selection after the step
    // A handler on the scroll state: whether a paint ran it (the system decides when a box
    // paints; the step's own assignments all come before).
    bool paintRanHandler = false;
};

// What the step's handler must have done.
struct HandlerOutcome {
    bool ran = false;
    Result result;  // of its call
};

// What a step must show besides the state the model is in afterwards.
struct Expectation {
    Result result;
    // In order, the handler's own among them where it ran; the scroll state is counted apart.
    std::vector<Assignment> assignments;
    bool paints = false;  // a passage box publishes its scroll state after the other assignments
    HandlerOutcome handler;
};

// The scroll state a passage box publishes, from the control's rectangle and lines.
struct ScrollState {
    std::string monitor;
    int top, bottom;
};
ScrollState ExpectedScrollState(int rectHeight, int lastLine, int firstVisible);
bool IsScrollVariable(const std::string& name);

class BoxModel {
public:
    // Whether the step reaches anything: a click needs a box, a right click or a Ctrl key
    // needs a box that is not a plain control (whose menu and clipboard are the system's).
    bool Applies(const Step& step) const;
    Expectation Apply(const Step& step, const Layout& layout);

    bool boxUp() const { return up_; }
    // Counts the boxes made and erased: a step that changes it has put up or taken down one.
    int boxSerial() const { return serial_; }
    int mode() const { return mode_; }
    const std::string& text() const { return text_; }
    Selection selection() const;
    bool focusInBox() const { return focus_; }
    int currentAnswer() const { return current_; }
    int shownAnswer() const { return shown_; }
    const BoxArgs& args() const { return args_; }
    // Texts the heap keeps with no box up: a replace text stored for the next box. A box the
    // runtime's window took along may leave its things until the next erase or creation
    // (-1: not counted until then).
    int blocksWithoutBox() const { return leftovers_ ? -1 : !up_ && armed_ ? 1 : 0; }
    // Decorations drawn outside a paint (EditboxClear's box, a key changed by a direct paint)
    // may still be on the screen: the ground of a cell is not the lists' alone.
    bool screenStale() const { return stale_; }

    // Passage boxes: the creation lists, where the answers are now, and where each entry of
    // each list must be.
    const Lists& creationLists() const { return creation_; }
    int answerCount() const { return static_cast<int>(creation_.of[Answers].size()); }
    Entry answer(int i) const;  // 1-based, where it is now
    std::vector<Entry> entries(ListKind kind) const;
    Lists lists() const;  // every list as entries() has it
    int keyYellowBox() const { return key_; }
    // Whether anything the next box would inherit is stored: a replace text, a key, a freeze.
    bool keepsSomething() const { return armed_ || key_ || clicksFrozen_ || essayFrozen_; }
    // The length of the text the box keeps as its passage (MakeLineVisible's end).
    int passageLength() const;
    // Names of the variables assigned since the model began, with their last values.
    const std::vector<Assignment>& lastValues() const { return last_; }

private:
    void Do(const Step& step, const Layout& layout, Expectation* e);
    void Reset();
    void CreateBox(const BoxArgs& args, Expectation* e);
    void Publish(Expectation* e, const std::string& name, long number);
    void PublishText(Expectation* e, const std::string& name, const std::string& text);
    void Told(Expectation* e, const Assignment& a);
    void RunHandler(Expectation* e);
    bool Gone(int serial) const { return serial_ != serial; }
    void SetSel(long from, long to);
    void Select(int from, int to);
    // Passage answers (model_passage.cpp).
    void SelectAnswer(int n, Expectation* e);
    void SelectAnswerAtCaret(Expectation* e);
    void Swap(int oldAnswer, int newAnswer);
    bool Choosable(int n) const;
    void RebuildText();
    void PassageClick(const Step& step, int caret, Expectation* e);
    // Essay, browse and plain boxes (model_typing.cpp).
    void Replace(const std::string& with, bool honourLimit);
    void Backspace();
    void DeleteForward();
    void Snapshot();
    void NoteActivity(Expectation* e);
    void PublishActivity(Expectation* e);
    void KeyStep(const Step& step, const Layout& layout, Expectation* e);
    bool KeyDown(int vk, bool extended, bool shift, bool ctrl, const Selection& before,
                 const Layout& layout, Expectation* e, bool* adopt);
    void Typed(int c);
    void ClickStep(const Step& step, const Layout& layout, Expectation* e);
    void CallStep(const Step& step, const Layout& layout, Expectation* e);
    int Limit() const;
    void Adopt(const Layout& layout);

    // What outlives a box: stored until the next erase of a box that is up.
    bool armed_ = false;
    std::string replace_;
    int key_ = 0;
    bool clicksFrozen_ = false;
    int essayFrozen_ = 0;
    int current_ = 0;
    int kept_ = 0;  // the answer of a box the runtime's window took along, for the next erase
    bool leftovers_ = false;  // and what else it held, until then
    bool hostKnown_ = false;

    bool up_ = false;
    int serial_ = 0;
    int mode_ = 0;
    BoxArgs args_;
    bool focus_ = false;
    std::string text_;
    long selStart_ = 0, selEnd_ = 0;  // as the control keeps them: the caret at selEnd_
    bool caretKnown_ = true;         // false once the selection was taken from the control
    bool stale_ = false;

    // Passage.
    std::string base_;  // the stripped passage
    Lists creation_;
    int shown_ = 0;     // the answer whose words are swapped for shownText_
    std::string shownText_;

    // Essay and browse.
    std::string undo_;
    Selection undoSel_;
    bool hasUndo_ = false;
    int typingRun_ = 0;
    int monitor_ = 0, typeSinceNext_ = 0, dumbArrowHits_ = 0;
    int blueLo_ = 0, blueHi_ = 0;

    // The handler of the step under way: armed until it ran or the step ends.
    const Step* handler_ = nullptr;
    std::string handlerOn_;
    HandlerOutcome* handlerOutcome_ = nullptr;

    std::vector<Assignment> last_;
};

}  // namespace session
