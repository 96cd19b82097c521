// The runtime's messages on a call that does not match its descriptor, where the descriptor's
// usage line leaves arguments out: they name the argument as the notes for authors do.
#include <gtest/gtest.h>

#include <string>

#include "host/author_arguments.h"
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

}  // namespace
