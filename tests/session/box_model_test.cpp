// The box model's own rules, natively: what it says of a few short sessions whose outcome is
// written down in the box's rules, the generator's reach, the shrinker and the script writer.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/session/box_model.h"
#include "tests/session/course_script.h"
#include "tests/session/generator.h"
#include "tests/session/ground.h"
#include "tests/session/shrink.h"
#include "tests/support/stripped_passage.h"

namespace session {
namespace {

BoxArgs Passage(const std::string& text, int answer = 0, const std::string& replace = "",
                int replaceFlag = 0) {
    BoxArgs args;
    args.text = text;
    args.answer = answer;
    args.replace = replace;
    args.replaceFlag = replaceFlag;
    return args;
}

BoxArgs Essay(const std::string& text, int mode = 2) {
    BoxArgs args;
    args.text = text;
    args.mode = mode;
    return args;
}

Layout Caret(int at) {
    Layout layout;
    layout.caret = at;
    return layout;
}

std::vector<std::string> Told(const Expectation& e) {
    std::vector<std::string> out;
    for (const Assignment& a : e.assignments)
        out.push_back(Describe(a));
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << Describe(entry);
}
void PrintTo(const Selection& s, std::ostream* out) {
    *out << s.start << ".." << s.end;
}

namespace {

TEST(BoxModel, PassageClicksChooseTakeBackAndMissAnswers) {
    BoxModel m;
    // "We saw the birds fly.": answer 1 "saw" (3..6), answer 2 "birds" (11..16).
    Expectation e = m.Apply(Create(Passage("We |saw| the |birds| fly.", 2)), {});
    EXPECT_EQ("We saw the birds fly.", m.text());
    EXPECT_EQ((Strings{"currentAnswer=2"}), Told(e));
    EXPECT_EQ((Selection{11, 16}), m.selection());
    EXPECT_TRUE(e.paints);
    EXPECT_FALSE(m.focusInBox());

    const struct {
        const char* what;
        int caret;
        Strings told;
        int answer;
        Selection selection;
    } kClicks[] = {
        {"on answer 1", 4, {"currentAnswer=1"}, 1, {3, 6}},
        {"on plain text", 0, {"scrollBadClick=1"}, 1, {3, 6}},
        {"just behind answer 1, the chosen one", 6, {"currentAnswer=0"}, 0, {3, 3}},
        {"on plain text with none chosen", 8, {"scrollBadClick=1"}, 0, {8, 8}},
        {"on answer 2", 16, {"currentAnswer=2"}, 2, {11, 16}},
    };
    for (const auto& click : kClicks) {
        e = m.Apply(Click(0), Caret(click.caret));
        EXPECT_EQ(click.told, Told(e)) << click.what;
        EXPECT_EQ(click.answer, m.currentAnswer()) << click.what;
        EXPECT_EQ(click.selection, m.selection()) << click.what;
    }
    // A double click: its first click chooses, the double click takes back.
    e = m.Apply(Click(0, ClickHow::Double), Caret(4));
    EXPECT_EQ((Strings{"currentAnswer=1", "currentAnswer=0"}), Told(e));
    // Frozen: a bad click each time, nothing chosen.
    m.Apply(CallStep(Call::FreezeScroll), {});
    e = m.Apply(Click(0), Caret(12));
    EXPECT_EQ((Strings{"scrollBadClick=1"}), Told(e));
    EXPECT_EQ(0, m.currentAnswer());
    // Typing into a passage box that has the keyboard changes nothing.
    m.Apply(CallStep(Call::SetFocus), {});
    EXPECT_TRUE(m.focusInBox());
    m.Apply(Key("Z"), {});
    m.Apply(CallStep(Call::Paste, 0, 0, "pasted"), {});
    EXPECT_EQ("We saw the birds fly.", m.text());
    EXPECT_EQ(0, m.Apply(CallStep(Call::Erase), {}).result.number);
}

// Replace mode: the replace text stands in the chosen answer only; the answers behind it
// move by the difference; a mark nested in it is set aside while it is swapped and is back at
// its creation place when the answer's words come back.
TEST(BoxModel, ReplaceModeSwapsOneAnswerAndGivesMarksTheirPlacesBack) {
    BoxModel m;
    // "A one xy two B c D.": answer 1 (2, 12), box 1 "xy" (6, 7), answer 2 "c" (15, 16),
    // underline "D" (17, 17).
    m.Apply(Create(Passage("A |one ]xy] two| B |c| {D{.", 0, "Z", 1)), {});
    EXPECT_EQ(PlacedAt(6, 7), m.entries(InsertBoxes).at(0));

    Expectation e = m.Apply(Click(0), Caret(3));
    EXPECT_EQ((Strings{"currentAnswer=1"}), Told(e));
    EXPECT_EQ("A Z B c D.", m.text());
    EXPECT_EQ((Selection{2, 3}), m.selection());
    // The box nested in answer 1 is set aside, its place kept: not drawn over other words.
    EXPECT_EQ((Entry{Entry::Aside, 6, 7}), m.entries(InsertBoxes)[0]);
    EXPECT_EQ(PlacedAt(6, 7), m.answer(2));
    EXPECT_EQ(PlacedAt(8, 8), m.entries(Underlines)[0]);  // behind the answer: moved by -9
    EXPECT_EQ(Ground::Answer, ModelGround(m, 2));
    EXPECT_EQ(Ground::Plain, ModelGround(m, 4));  // "B", where the written rule would leave the box

    // Answer 2 chosen: answer 1 has its words back, and its box its place.
    m.Apply(Click(0), Caret(6));
    EXPECT_EQ("A one xy two B Z D.", m.text());
    EXPECT_EQ(PlacedAt(6, 7), m.entries(InsertBoxes)[0]);
    EXPECT_EQ(Ground::Box, ModelGround(m, 6));
    // Taken back: the passage as it was made.
    m.Apply(Click(0), Caret(15));
    EXPECT_EQ("A one xy two B c D.", m.text());
    EXPECT_EQ((Selection{15, 15}), m.selection());
    EXPECT_EQ(PlacedAt(17, 17), m.entries(Underlines)[0]);
    EXPECT_TRUE(ModelUnderlined(m, 17));
}

TEST(BoxModel, EssayTypingUndoLimitAndFrozenReports) {
    BoxModel m;
    m.Apply(Create(Essay("ab\r\ncd")), {});
    EXPECT_TRUE(m.focusInBox());
    m.Apply(CallStep(Call::EssayBoxSetSel, 4, 4), {});
    // The first key: the activity monitors, and the snapshot the undo goes back to.
    Expectation e = m.Apply(Key("Backspace"), {});
    EXPECT_EQ((Strings{"MonitorEssayBox=1", "EssayBoxTypeSinceNext=1"}), Told(e));
    EXPECT_EQ("abcd", m.text());  // the line break went whole
    e = m.Apply(Key("Q"), {});
    EXPECT_TRUE(e.assignments.empty());
    EXPECT_EQ("abqcd", m.text());
    m.Apply(CallStep(Call::Undo), {});
    EXPECT_EQ("ab\r\ncd", m.text());
    EXPECT_EQ((Selection{4, 4}), m.selection());
    m.Apply(CallStep(Call::Undo), {});
    EXPECT_EQ("abqcd", m.text());
    e = m.Apply(CallStep(Call::HitNext), {});
    EXPECT_EQ((Strings{"MonitorEssayBox=1", "EssayBoxTypeSinceNext=0"}), Told(e));

    // Frozen: letters and Return reported, not typed.
    m.Apply(CallStep(Call::FreezeEssayBox, 1), {});
    e = m.Apply(Key("A"), {});
    EXPECT_EQ((Strings{"MonitorEssayBox=1", "EssayBoxTypeSinceNext=1", "EssayBoxLastKey=\"a\""}), Told(e));
    e = m.Apply(Key("Return"), {});
    EXPECT_EQ((Strings{"EssayBoxLastKey=\"TPF\""}), Told(e));
    EXPECT_EQ("abqcd", m.text());

    // At the 3000-character limit a paste is cut, and still returns 1.
    m.Apply(Create(Essay(std::string(2998, 'x'))), {});
    m.Apply(CallStep(Call::EssayBoxSetSel, 10, 10), {});
    EXPECT_EQ(1, m.Apply(CallStep(Call::Paste, 0, 0, "12345"), {}).result.number);
    EXPECT_EQ(3000u, m.text().size());
    EXPECT_EQ("12", m.text().substr(10, 2));
}

TEST(BoxModel, BrowseBoxCountsArrowsThatCannotMove) {
    BoxModel m;
    m.Apply(Create(Essay("one\r\ntwo", 3)), {});
    Layout stays;  // the caret stays at 0, 0
    EXPECT_EQ((Strings{"MonitorEssayBox=1", "EssayBoxTypeSinceNext=1", "MonitorDumbArrowHit=1",
                       "MonitorLastKey=38"}),
              Told(m.Apply(Key("Up"), stays)));
    EXPECT_EQ((Strings{"MonitorDumbArrowHit=2", "MonitorLastKey=38"}), Told(m.Apply(Key("Up"), stays)));
    Layout moved;
    moved.after = {5, 5};
    EXPECT_EQ((Strings{"MonitorDumbArrowHit=0", "MonitorLastKey=40"}), Told(m.Apply(Key("Down"), moved)));
    EXPECT_EQ((Selection{5, 5}), m.selection());
    // Typing, Delete and Shift keys never reach the text.
    for (const char* key : {"A", "Delete", "Backspace", "Shift+Left", "Return"})
        m.Apply(Key(key), moved);
    EXPECT_EQ("one\r\ntwo", m.text());
}

// The runtime's handler runs inside the assignment it waits for. Once it erased the box or
// put up the next one, the rest of the step leaves both alone: no bad click for a click that
// chose an answer, no focus taken from the next box, nothing typed into a box that is gone.
TEST(BoxModel, HandlersRunInsideTheAssignmentAndTheStepLeavesAGoneBoxAlone) {
    const BoxArgs passage = Passage("We |saw| the |birds| fly.");
    {
        BoxModel m;
        m.Apply(Create(passage), {});
        const Expectation e = m.Apply(When(Click(0), "currentAnswer", CallStep(Call::Erase)), Caret(4));
        EXPECT_EQ((Strings{"currentAnswer=1"}), Told(e));
        EXPECT_TRUE(e.handler.ran);
        EXPECT_EQ(1, e.handler.result.number);  // the answer the click just chose
        EXPECT_FALSE(m.boxUp());
        EXPECT_FALSE(e.paints);
    }
    {
        // The next box, an essay, keeps the keyboard; the click does not take it back.
        BoxModel m;
        m.Apply(Create(passage), {});
        const Expectation e =
            m.Apply(When(Click(0), "currentAnswer", Create(Essay("next"))), Caret(12));
        EXPECT_EQ((Strings{"currentAnswer=2"}), Told(e));
        EXPECT_TRUE(m.boxUp());
        EXPECT_EQ(2, m.mode());
        EXPECT_EQ("next", m.text());
        EXPECT_TRUE(m.focusInBox());
        EXPECT_EQ(0, m.currentAnswer());
    }
    {
        // A click beside the answers, erased at its bad click: the erase returns no answer.
        BoxModel m;
        m.Apply(Create(passage), {});
        const Expectation e = m.Apply(When(Click(0), "scrollBadClick", CallStep(Call::Erase)), Caret(0));
        EXPECT_EQ((Strings{"scrollBadClick=1"}), Told(e));
        EXPECT_EQ(0, e.handler.result.number);
        EXPECT_FALSE(m.boxUp());
    }
    {
        // A new passage put up from inside the creation's own answer: its answer follows.
        BoxModel m;
        const Expectation e = m.Apply(
            When(Create(Passage("|one| two", 1)), "currentAnswer", Create(Passage("a |b|", 1))), {});
        EXPECT_EQ((Strings{"currentAnswer=1", "currentAnswer=1"}), Told(e));
        EXPECT_EQ("a b", m.text());
        EXPECT_EQ((Selection{2, 3}), m.selection());
        EXPECT_TRUE(e.paints);
        EXPECT_FALSE(m.focusInBox());
    }
    {
        // A paste into an essay while its first key is reported: the key then starts a run
        // of its own, so that an undo takes back the key and keeps the paste.
        BoxModel m;
        m.Apply(Create(Essay("ab")), {});
        const Expectation e =
            m.Apply(When(Key("Q"), "MonitorEssayBox", CallStep(Call::Paste, 0, 0, "x")), {});
        EXPECT_EQ((Strings{"MonitorEssayBox=1", "EssayBoxTypeSinceNext=1"}), Told(e));
        EXPECT_EQ(1, e.handler.result.number);
        EXPECT_EQ("xqab", m.text());
        m.Apply(CallStep(Call::Undo), {});
        EXPECT_EQ("xab", m.text());
        EXPECT_EQ((Selection{1, 1}), m.selection());
    }
    {
        // Erased while the key is reported: the report is told whole, nothing is typed, and
        // the next essay's first key starts its own undo run.
        BoxModel m;
        m.Apply(Create(Essay("ab")), {});
        const Expectation e = m.Apply(When(Key("Q"), "MonitorEssayBox", CallStep(Call::Erase)), {});
        EXPECT_EQ((Strings{"MonitorEssayBox=1", "EssayBoxTypeSinceNext=1"}), Told(e));
        EXPECT_FALSE(m.boxUp());
        m.Apply(Create(Essay("cd")), {});
        m.Apply(CallStep(Call::EssayBoxSetSel, 2, 2), {});
        m.Apply(Key("Z"), {});
        m.Apply(CallStep(Call::Undo), {});
        EXPECT_EQ("cd", m.text());
        EXPECT_EQ((Selection{2, 2}), m.selection());
    }
    {
        // On the scroll state the handler runs when a paint tells it, after the step.
        BoxModel m;
        m.Apply(Create(passage), {});
        const Step scroll = When(Scroll(1), "scrollMonitor", CallStep(Call::Erase));
        EXPECT_FALSE(m.Apply(scroll, {}).handler.ran);
        EXPECT_TRUE(m.boxUp());
        Layout painted;
        painted.paintRanHandler = true;
        EXPECT_TRUE(m.Apply(scroll, painted).handler.ran);
        EXPECT_FALSE(m.boxUp());
    }
}

// Over many seeds the generator makes every marker kind, nested stretches, empty ones, odd
// counts, "^" eating a marker, both line ends and every box kind.
TEST(Generator, ReachesEveryKindOfPassageAndBox) {
    bool markers[6] = {}, nested = false, empty = false, bareLf = false, crLf = false,
         eaten = false, modes[4] = {};
    for (int seed = 0; seed < 300; ++seed) {
        Rng rng(seed);
        const BoxArgs args = RandomBox(rng);
        modes[args.mode >= 0 && args.mode <= 3 ? args.mode : 0] = true;
        const std::string& p = args.text;
        if (args.mode != 1 && args.mode != 2 && args.mode != 3) {  // the two statements agree
            EXPECT_EQ(StrippedPassage(p), ReadPassage(p).text) << Quote(p);
        }
        for (int k = 0; k < 6; ++k)
            markers[k] = markers[k] || p.find("|]{}[^"[k]) != std::string::npos;
        empty = empty || p.find("||") != std::string::npos || p.find("]]") != std::string::npos;
        eaten = eaten || p.find("^|") != std::string::npos || p.find("^]") != std::string::npos;
        crLf = crLf || p.find("\r\n") != std::string::npos;
        for (std::size_t i = 1; i < p.size(); ++i)
            bareLf = bareLf || (p[i] == '\n' && p[i - 1] != '\r');
        BoxModel m;
        m.Apply(Create(args), {});
        for (const Entry& box : m.entries(InsertBoxes))
            for (int i = 1; i <= m.answerCount(); ++i)
                nested = nested || (box.state == Entry::Placed && m.answer(i).lo < box.lo &&
                                    box.hi < m.answer(i).hi);
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(markers[k]) << "|]{}[^"[k];
    EXPECT_TRUE(nested && empty && eaten && crLf && bareLf);
    EXPECT_TRUE(modes[0] && modes[1] && modes[2] && modes[3]);
    // The same seed, the same session.
    Rng a(7), b(7);
    EXPECT_EQ(RandomPassage(a), RandomPassage(b));
}

// The handler steps reach every kind of trigger and every call a handler makes.
TEST(Generator, HandlersOnEveryKindOfStep) {
    std::set<int> triggers, calls;
    for (int mode : {0, 2, 3}) {
        BoxModel m;
        BoxArgs args = Essay("one two\r\nthree", mode);
        if (mode == 0)
            args = Passage("one |two| three");
        m.Apply(Create(args), {});
        View view;
        view.last = 10;
        view.lines = 2;
        Rng rng(static_cast<std::uint64_t>(mode) + 1);
        for (int i = 0; i < 3000; ++i) {
            const Step step = NextStep(rng, m, view);
            if (step.then.empty())
                continue;
            triggers.insert(static_cast<int>(step.action));
            const Step& then = step.then.front();
            calls.insert(then.action == Action::Create ? -1 : static_cast<int>(then.call));
            EXPECT_TRUE(HandlerStep(then)) << Describe(step);
        }
    }
    EXPECT_EQ((std::set<int>{static_cast<int>(Action::Create), static_cast<int>(Action::Click),
                             static_cast<int>(Action::Key), static_cast<int>(Action::Scroll)}),
              triggers);
    EXPECT_EQ((std::set<int>{-1, static_cast<int>(Call::Erase), static_cast<int>(Call::Paste),
                             static_cast<int>(Call::Undo)}),
              calls);
}

// The shrinker keeps a box made first, drops what the failure does not need and simplifies what
// is left: here the failure needs a box whose passage has a bar, then a click with Shift.
TEST(Shrinker, KeepsOnlyWhatTheFailureNeeds) {
    std::vector<Step> steps = {Create(Passage("one |two| three\r\nfour"))};
    for (int i = 0; i < 30; ++i)
        steps.push_back(i == 17 ? Click(3, ClickHow::Shift) : Key("Ctrl+Z"));
    auto fails = [](const std::vector<Step>& s) {
        bool shiftClick = false;
        for (const Step& step : s)
            shiftClick = shiftClick || (step.action == Action::Click && step.how == ClickHow::Shift);
        return s[0].args.text.find('|') != std::string::npos && shiftClick;
    };
    const std::vector<Step> shrunk = Shrink(steps, fails, [] { return false; });
    ASSERT_EQ(2u, shrunk.size());
    EXPECT_EQ(ClickHow::Shift, shrunk[1].how);
    EXPECT_EQ("|", shrunk[0].args.text);
}

TEST(CourseScript, WritesTheStepsAndWhatTheModelSays) {
    BoxModel m;
    std::vector<ScriptStep> steps;
    const Step make = Create(Passage("|a| b", 0, "Z", 1));
    steps.push_back({make, 0, 0, m.Apply(make, {}).result, {}});
    const Step click = Click(0);
    m.Apply(click, Caret(0));
    steps.push_back({click, 41, 29, {}, {}});
    const Step copy = CallStep(Call::Copy);
    steps.push_back({copy, 0, 0, m.Apply(copy, {}).result, {}});
    FinalState final;
    final.boxUp = true;
    final.text = m.text();
    final.selection = m.selection();
    final.focusInBox = m.focusInBox();
    final.values = {{"currentAnswer", true, "1"}};
    final.unassigned = {"scrollBadClick"};
    final.pixels = {{50, 30, 2, 1, 1, 0x181818, true, "character 2"}};
    final.answer = m.currentAnswer();
    EXPECT_EQ("-- found\n"
              "load \"edit.dll\"\nplace 100, 70\n\n"
              "expect EditboxDisplayfromVar(\"|a| b\", 20, 20, 160, 360, \"Arial\", 16, 0, 0, 0, \"Z\", 1) = 0\n"
              "click char 0\n"
              "expect EditboxCopy() = \"Z\"\n"
              "wait 100\n"
              "expect EditboxGetText(\"\") = \"Z b\"\n"
              "expect EssayBoxGetSelLow() = 0\n"
              "expect EssayBoxGetSelHi() = 1\n"
              "expect FocusWindow <> PresentationWindow\n"
              "-- character 2\n"
              "expect CharPixel(2, 1, 1) = Shown(0x181818)\n"
              "expect currentAnswer = 1\n"
              "expect unset scrollBadClick\n"
              "expect EditboxErase() = 1\n",
              CourseScript({"found"}, steps, final));
}

// A step's handler is armed for that step only: "once" before it, gone after it.
TEST(CourseScript, WritesAStepsHandlerAroundIt) {
    BoxModel m;
    std::vector<ScriptStep> steps;
    const Step make = Create(Passage("|a| b"));
    steps.push_back({make, 0, 0, m.Apply(make, {}).result, {}});
    const Step click = When(Click(0), "currentAnswer", CallStep(Call::Erase));
    const Expectation e = m.Apply(click, Caret(0));
    steps.push_back({click, 41, 29, {}, e.handler.result});
    FinalState final;
    final.values = {{"currentAnswer", true, "1"}};
    EXPECT_EQ("load \"edit.dll\"\nplace 100, 70\n\n"
              "expect EditboxDisplayfromVar(\"|a| b\", 20, 20, 160, 360, \"Arial\", 16, 0, 0, 0, \"\", 0) = 0\n"
              "once currentAnswer: expect EditboxErase() = 1\n"
              "click char 0\n"
              "when currentAnswer: nothing\n"
              "wait 100\n"
              "expect currentAnswer = 1\n"
              "expect EditboxErase() = 0\n",
              CourseScript({}, steps, final));
}

}  // namespace
}  // namespace session
