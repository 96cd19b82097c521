// The runtime's messages on a call that does not match its descriptor, where the descriptor's
// usage line leaves arguments out: they name the argument as the notes for authors do.
#include <gtest/gtest.h>

#include <string>

#include "host/author_arguments.h"
#include "host/box_messages.h"
#include "host/call_messages.h"
#include "host/script.h"

namespace {

// The runtime's own descriptor texts (usage line first), as edit.dll carries them.
const char kDisplayText[] =
    "result:=EditboxDisplay(filename,  x_coord, y_coord, height, width)\r\n\r\nThis is a "
    "scrolling edit box for displaying and editing text.";
const char kGetTextText[] =
    "cut_string:=EditboxGetText( )\r\n\r\nThis will return the entire contents of the edit box "
    "into the cut_string variable.";

FunctionDescriptor Descriptor(const char* name, char result, const char* args, const char* text) {
    FunctionDescriptor d;
    d.name = name;
    d.result = result;
    d.args = args;
    d.description = text;
    return d;
}

// The call of a one-line script `r := CALL`.
Expr CallOf(const std::string& call) {
    const ParsedScript parsed = ParseScript("r := " + call + "\n");
    EXPECT_TRUE(parsed.errors.empty()) << call;
    return parsed.statements.at(0).args.at(0);
}

const FunctionDescriptor kDisplay = Descriptor("EditboxDisplay", 'L', "SIIIISIIIISI", kDisplayText);
const FunctionDescriptor kGetText = Descriptor("EditboxGetText", 'S', "S", kGetTextText);

TEST(CallMessages, WrongKindNamesTheArgumentTheUsageLineLeavesOut) {
    const Expr call =
        CallOf("EditboxDisplay(\"p.txt\", 10, 10, 300, 400, \"Arial\", \"16\", 0, 0, 0, \"\", 0)");
    EXPECT_EQ("argument 7 of EditboxDisplay (\"16\") is a string, descriptor says \"I\" (a number); "
              "argument 7 is the font height (in pixels); usage: result:=EditboxDisplay(filename,  "
              "x_coord, y_coord, height, width), which shows 5 of its 12 arguments",
              WrongKind(call, 6, Value::Of("16"), kDisplay));
    // An argument the usage line shows is named there.
    const Expr second =
        CallOf("EditboxDisplay(\"p.txt\", \"10\", 10, 300, 400, \"Arial\", 16, 0, 0, 0, \"\", 0)");
    EXPECT_EQ("argument 2 of EditboxDisplay (\"10\") is a string, descriptor says \"I\" (a number); "
              "usage: result:=EditboxDisplay(filename,  x_coord, y_coord, height, width), which "
              "shows 5 of its 12 arguments",
              WrongKind(second, 1, Value::Of("10"), kDisplay));
}

TEST(CallMessages, WrongCountNamesEveryArgument) {
    EXPECT_EQ("EditboxDisplay takes 12 arguments (descriptor \"SIIIISIIIISI\"), found 5; usage: "
              "result:=EditboxDisplay(filename,  x_coord, y_coord, height, width), which shows 5 "
              "of its 12 arguments; all 12 in order: file name, x, y, height, width, font name, "
              "font height, bold, mode, answer, replace text, replacing",
              WrongCount(CallOf("EditboxDisplay(\"p.txt\", 10, 10, 300, 400)"), kDisplay));
    EXPECT_EQ("EditboxGetText takes 1 argument (descriptor \"S\"), found 0; usage: "
              "cut_string:=EditboxGetText( ), which shows none; its one argument is ignored (a "
              "string: pass \"\")",
              WrongCount(CallOf("EditboxGetText()"), kGetText));
}

// A function of another extension with the same name but other letters is not ours: its
// messages stay as the runtime has them.
TEST(CallMessages, OnlyTheExtensionsOwnFunctions) {
    const FunctionDescriptor other = Descriptor("EditboxGetText", 'S', "SI", kGetTextText);
    EXPECT_EQ(nullptr, NotedArgumentOf(other, 0));
    EXPECT_EQ("EditboxGetText takes 2 arguments (descriptor \"SI\"), found 0; usage: "
              "cut_string:=EditboxGetText( ), which shows none of its 2 arguments",
              WrongCount(CallOf("EditboxGetText()"), other));
    ASSERT_NE(nullptr, NotedArgumentOf(kDisplay, 11));
    EXPECT_STREQ("replacing", NotedArgumentOf(kDisplay, 11)->name);
    EXPECT_EQ(nullptr, NotedArgumentOf(kDisplay, 12));
}

TEST(CallMessages, ArgumentsTheUsageLineShows) {
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {kDisplayText, 5},
        {kGetTextText, 0},
        {"FREEZESCROLL(void) \r\nfreezed the scroll screen. ", 0},
        {"setreplacetext(the stringto replace goes here) \r\nThis will set", 1},
        {"Set the BlueBox Location \r\nit's a temporary crappy little box.", -1},
        {"result:=MoveMouse(x_coord, y_coord)\r\n\r\nMove the mouse", 2},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.count, UsageArgumentCount(Descriptor("F", 'I', "I", c.text))) << c.text;
}

// A character a script cannot point at: the words say what the box shows and what to do.
TEST(BoxMessages, NoSuchCharacterAndOutOfView) {
    EXPECT_EQ("the box has no character 190: the box is empty (it shows no text)",
              NoSuchCharacter(190, 0));
    EXPECT_EQ("the box has no character 11: it shows 11 characters, 0 to 10 (characters count "
              "from 0, a line break as two)",
              NoSuchCharacter(11, 11));
    EXPECT_EQ("the box has no character -1: it shows 1 character, 0 (characters count from 0, a "
              "line break as two)",
              NoSuchCharacter(-1, 1));
    // Below the view: down by enough notches; above it: up.
    EXPECT_EQ("character 950 is on line 40, outside the box's view (lines 1 to 12 of 60): bring "
              "it into view first: wheel 200, 150, 10 (the wheel over the box, 3 lines a notch) "
              "or MakeLineVisibleForceIt(40)",
              OutOfView(950, BoxView{40, 1, 12, 60, 200, 150, 3}));
    EXPECT_EQ("character 5 is on line 1, outside the box's view (lines 20 to 31 of 60): bring it "
              "into view first: wheel 200, 150, -7 (the wheel over the box, 3 lines a notch, up) "
              "or MakeLineVisibleForceIt(1)",
              OutOfView(5, BoxView{1, 20, 31, 60, 200, 150, 3}));
    EXPECT_EQ("character 70 is on line 13, outside the box's view (lines 1 to 12 of 13): bring it "
              "into view first: wheel 10, 20, 1 (the wheel over the box, 1 line a notch) or "
              "MakeLineVisibleForceIt(13)",
              OutOfView(70, BoxView{13, 1, 12, 13, 10, 20, 1}));
}

}  // namespace
