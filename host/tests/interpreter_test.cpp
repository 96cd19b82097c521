// Running a course script against a runtime played by a fake: calls, checks before the run,
// commands, variables, and the script language reference's own examples.
#include <gtest/gtest.h>

#include "host/tests/fake_host.h"

namespace {

using namespace script_testing;

TEST(Interpreter, CallsAssignmentsAndExpects) {
    FakeHost host;
    VariableTable variables;
    const RunResult run = RunScript(
        "load \"x.dll\"\n"
        "load module \"LOGBOOK.DLL\"\n"
        "n := Sum(2, 3)\n"
        "s := Echo(\"hi\")\n"
        "m := n\n"
        "expect m = 5\n"
        "expect Sum(n, -10) < 0\n"
        "expect s = \"hi\"\n"
        "Nothing()\n"
        "print \"n is\", n, s\n",
        &host, &variables);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    EXPECT_EQ("n is 5 hi\n", run.out);
    EXPECT_EQ((std::vector<std::string>{"x.dll", "module LOGBOOK.DLL"}), host.loaded);
    EXPECT_EQ((std::vector<std::string>{"Sum", "Echo", "Sum", "Nothing"}), host.calls);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), host.lines);
    EXPECT_TRUE(
        variables.transcript().empty());  // the script's own assignments are not the extensions'
}

TEST(Interpreter, FailedExpectsReportWhereActualAndExpectedAndTheRunGoesOn) {
    const RunResult run = RunScript(
        "n := 4\nexpect n = 5\nexpect \"a\" = 1\n  expect n > 9\nexpect unset n\n"
        "expect unset never\nexpect n = 4\n");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(
        "t.course:2:1: expect failed: n = 5: actual 4, expected 5\n"
        "t.course:3:1: expect failed: \"a\" = 1: actual \"a\", expected 1\n"
        "t.course:4:3: expect failed: n > 9: actual 4, expected > 9\n"
        "t.course:5:1: expect failed: unset n: actual 4, expected (not set)\n",
        run.err);
}

TEST(Interpreter, ErrorsStopTheRunWithOneLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        // A name nothing gave a value: a misspelling, a call without brackets, a bare word.
        {"expect CPU <> 5",
         "t.course:1:8: error: CPU has no value: neither the script nor an extension assigned "
         "it, and the runtime does not provide it; did you mean cpu? (to check that nothing "
         "assigned it, write expect unset CPU)\n"},
        {"print \"top\", windowtop",
         "t.course:1:14: error: windowtop has no value: neither the script nor an extension "
         "assigned it, and the runtime does not provide it; did you mean WindowTop?\n"},
        {"x := getprocesor",
         "t.course:1:6: error: getprocesor has no value: neither the script nor an extension "
         "assigned it, and the runtime does not provide it; did you mean getProcessor()?\n"},
        {"cpu := getProcessor",
         "t.course:1:8: error: getProcessor is a function: call it with brackets, "
         "getProcessor()\n"},
        {"load sysprobe.dll",
         "t.course:1:6: error: sysprobe.dll is no variable that was assigned; text and file "
         "names go in double quotes: \"sysprobe.dll\"\n"},
        {"x := Echo(hello)",
         "t.course:1:11: error: hello is no variable that was assigned; text and file names go "
         "in double quotes: \"hello\"\n"},
        {"x := Sum(y, 1)",
         "t.course:1:10: error: y has no value: neither the script nor an extension assigned "
         "it, and the runtime does not provide it\n"},
        {"expect unset WindowTop",
         "t.course:1:14: error: WindowTop is provided by the runtime and is never unset\n"},
        // A function no extension lists (the mistakes of a call: CallMistakes below).
        {"Nope(1)",
         "t.course:1:1: error: unknown function Nope (no loaded extension lists it; is its DLL "
         "loaded?)\n"},
        {"x := Fails()", "t.course:1:6: error: Fails: popped 0 bytes, descriptor says 4\n"},
        // Commands.
        {"load \"missing.dll\"", "t.course:1:1: error: cannot find missing.dll\n"},
        {"load 3", "t.course:1:6: error: argument 1 (3) is a number, a string is needed\n"},
        {"click \"a\", 2",
         "t.course:1:7: error: argument 1 (\"a\") is a string, a number is needed\n"},
        {"WindowTop := 3",
         "t.course:1:1: error: WindowTop is provided by the runtime and cannot be assigned\n"},
        {"Assignments := 3",
         "t.course:1:1: error: Assignments is provided by the runtime and cannot be assigned\n"},
        {"window 5, \"C\"", "t.course:1:8: error: argument 1 must be a variable name\n"},
    };
    for (const Case& c : cases) {
        // The line before runs; the line after does not.
        const RunResult run = RunScript(std::string("cpu := 1\n") + c.text + "\nexpect 1 = 2\n");
        EXPECT_EQ(2, run.status) << c.text;
        std::string expected = c.error;
        expected.replace(expected.find(":1:"), 3, ":2:");
        EXPECT_EQ(expected, run.err) << c.text;
    }
}

// The mistakes of a call: each found before anything runs, and (where no check came first)
// stopping the run with the same message, one line, exit code 2. Each text is the script's
// second line, after the extension's load or a line that runs.
const struct {
    const char* text;
    int column;
    const char* message;
} kCallMistakes[] = {
    {"x := Sum(1)", 6, "Sum takes 2 arguments (descriptor \"II\"), found 1; usage: n:=Sum(a, b)"},
    {"Nothing(1)", 1, "Nothing takes 0 arguments (descriptor \"V\"), found 1"},
    {"x := Sum(1, \"2\")", 13,
     "argument 2 of Sum (\"2\") is a string, descriptor says \"I\" (a number); usage: "
     "n:=Sum(a, b)"},
    {"x := Echo(5)", 11, "argument 1 of Echo (5) is a number, descriptor says \"S\" (a string)"},
    {"x := Handle(\"w\")", 13,
     "argument 1 of Handle (\"w\") is a string, descriptor says \"U\" (a window handle)"},
    {"x := Sum(Nothing(), 1)", 10, "argument 1 of Sum (Nothing()) gives no value"},
    {"x := Nothing()", 6,
     "Nothing() gives no value to assign (its descriptor's result is \"V\"); call it on a line "
     "of its own"},
    // A case-insensitive suggestion.
    {"x := getprocessor()", 6,
     "unknown function getprocessor; did you mean getProcessor? (names are case-sensitive)"},
};

TEST(Interpreter, CallMistakesAreFoundBeforeTheRunAndStopTheRun) {
    for (const auto& c : kCallMistakes) {
        const std::string where = "2:" + std::to_string(c.column) + ": ";
        EXPECT_EQ(where + c.message + "\n", CheckBeforeRun(std::string("load \"ext.dll\"\n") + c.text))
            << c.text;
        // The line before runs; the line after does not.
        const RunResult run = RunScript(std::string("cpu := 1\n") + c.text + "\nexpect 1 = 2\n");
        EXPECT_EQ(2, run.status) << c.text;
        EXPECT_EQ("t.course:" + where + "error: " + c.message + "\n", run.err) << c.text;
    }
}

// Calls found before anything runs, beyond the mistakes above: nested calls, the runtime's own
// functions, loads, and what is left to the run.
TEST(Interpreter, CallsAreCheckedAgainstTheirDescriptorsBeforeTheRun) {
    const std::string load = "load \"ext.dll\"\n";
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {load + "expect Sum(1, 2, 3) = 6",
         "2:8: Sum takes 2 arguments (descriptor \"II\"), found 3; usage: n:=Sum(a, b)\n"},
        {load + "x := Echo(Sum(1, 2))",
         "2:11: argument 1 of Echo (Sum(1, 2)) is a number, descriptor says \"S\" (a string)\n"},
        {load + "print Sum(Sum(1), 2)",
         "2:11: Sum takes 2 arguments (descriptor \"II\"), found 1; usage: n:=Sum(a, b)\n"},
        {"c := Pixel(1)", "1:6: Pixel takes 2 arguments (descriptor \"II\"), found 1; usage: "
                          "colour:=Pixel(x, y)\n"},
        // Unknown functions: before their extension's load, or misspelt.
        {"x := Sum(1, 2)\n" + load,
         "1:6: unknown function Sum (no loaded extension lists it; is its DLL loaded?)\n"},
        // A load that finds nothing is the error; what it would have given is not judged.
        {"load \"missing.dll\"\nx := Nope(1)", "1:1: cannot find missing.dll\n"},
        // What the script alone cannot tell is left to the run.
        {load + "y := 1\nx := Sum(y, Echo(\"2\"))", ""},
        {"load \"unreadable.dll\"\nx := Nope(1)", ""},
        {"name := \"ext.dll\"\nload name\nx := Nope(1)", ""},
        {load + "load module \"LOGBOOK.DLL\"\nx := Sum(1, 2)", ""},
        // Every statement's mistake, in order; one for each statement.
        {load + "x := Sum(1)\nprint \"ok\"\nNothing(Sum(1, 2, 3))\nx := Echo(1)",
         "2:6: Sum takes 2 arguments (descriptor \"II\"), found 1; usage: n:=Sum(a, b)\n"
         "4:1: Nothing takes 0 arguments (descriptor \"V\"), found 1\n"
         "5:11: argument 1 of Echo (1) is a number, descriptor says \"S\" (a string)\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CheckBeforeRun(c.text)) << c.text;
}

// Files the script names that will not be there: the run goes on, so these are warnings.
TEST(Interpreter, MissingFilesAreWarnedOf) {
    std::string warned;
    EXPECT_EQ("", CheckBeforeRun("screenshot \"shots/a.png\"\nscreenshot \"b.png\"\n"
                                 "screenshot screen \"pictures/c.png\"",
                                 &warned));
    EXPECT_EQ("1:12: there is no folder C:\\run\\shots for the picture \"shots/a.png\" (pictures "
              "go from the current folder)\n",
              warned);

    // EditboxDisplay reads its file from the current folder when it is called: the box stays
    // empty without a word from the extension, so the runtime says it, and the run goes on.
    FakeHost host;
    host.Add("EditboxDisplay", 'L', "SIIIISIIIISI");
    host.missing = {"gone.txt"};
    VariableTable variables;
    const RunResult run = RunScript(
        "x := EditboxDisplay(\"here.txt\", 1, 2, 3, 4, \"Arial\", 16, 0, 0, 0, \"\", 0)\n"
        "name := \"gone.txt\"\n"
        "x := EditboxDisplay(name, 1, 2, 3, 4, \"Arial\", 16, 0, 0, 0, \"\", 0)\n"
        "expect x = 0\n",
        &host, &variables);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("t.course:3:21: warning: EditboxDisplay: there is no file C:\\run\\gone.txt "
              "(\"gone.txt\", from the runtime's current folder), so the box stays empty\n",
              run.err);
    EXPECT_EQ((std::vector<std::string>{"EditboxDisplay", "EditboxDisplay"}), host.calls);
}

TEST(Interpreter, CommandsReachTheHostWithCheckedArguments) {
    FakeHost host;
    VariableTable variables;
    const RunResult run = RunScript(
        "click 10, WindowTop\nscreenshot screen \"a.png\"\nwindow w, \"ZIZMainClass\"\nexpect w = "
        "77\n"
        "activate other\nshow \"n =\", 5, \"ok\"\ndoubleclick char 7\n",
        &host, &variables);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ((std::vector<std::string>{"click 10 50", "screenshot screen \"a.png\"",
                                        "window \"w\" \"ZIZMainClass\"", "activate other",
                                        "show \"n = 5 ok\"", "doubleclick char 7"}),
              host.performed);
}

TEST(VariableTable, TranscriptKeepsEveryAssignmentInOrder) {
    VariableTable table;
    table.Assign("scrollMonitor", Value::Of(2));
    table.Assign("EssayBoxLastKey", Value::Of(std::string("a\tb\\\n\x01")));
    table.Set("script", Value::Of(1));
    table.Mark();
    table.Assign("scrollMonitor", Value::Of(-1));
    table.Assign("currentAnswer", Value::Of(std::string("x\"y")));
    EXPECT_EQ(
        "scrollMonitor\tnumber\t2\nEssayBoxLastKey\tstring\ta\\tb\\\\\\n\\x01\n"
        "scrollMonitor\tnumber\t-1\ncurrentAnswer\tstring\tx\"y\n",
        table.TranscriptText());
    EXPECT_EQ("scrollMonitor=-1; currentAnswer=\"x\\\"y\"", table.AssignmentsSinceMark());
    EXPECT_EQ(-1, table.ReadNumber("scrollMonitor"));
    EXPECT_EQ(0, table.ReadNumber("currentAnswer"));  // a string reads as 0
    EXPECT_EQ(0, table.ReadNumber("unknown"));
    EXPECT_EQ(1, table.ReadNumber("script"));
}

TEST(Interpreter, AssignmentsSinceMark) {
    FakeHost host;
    VariableTable variables;
    variables.Assign("a", Value::Of(1));
    const RunResult run = RunScript(
        "expect Assignments = \"a=1\"\nmark\nexpect Assignments = \"\"\n", &host, &variables);
    EXPECT_EQ(0, run.status) << run.err;
}

// The script language reference's language section (docs/script-language.md) as an author
// copies it: its code blocks, run in order against a runtime whose extension assigns what the
// section says it does.
class ReadmeHost : public FakeHost {
public:
    explicit ReadmeHost(VariableTable* variables) : variables_(variables) {
        Add("EditboxErase", 'I', "");
        Add("EssayBoxHitNext", 'V', "");
        Add("Digits", 'L', "IIII");
        Add("EditboxDisplay", 'L', "SIIIISIIIISI");
        Add("Sysprobe", 'L', "");
        Add("getPhysMemSize", 'L', "");
        // The runtime's own: a box whose character 60 lies in a dark insertion box.
        Add("CharPixel", 'L', "III");
        Add("Shown", 'L', "I");
    }
    bool CallFunction(const FunctionDescriptor& f, const std::vector<Value>& args, Value* result,
                      std::string* error) override {
        if (f.name == "Shown")
            *result = Value::Of(args[0].number);
        else if (f.name == "CharPixel")
            *result = Value::Of(args[0].number == 60 ? 0x181818 : 0);
        else
            return FakeHost::CallFunction(f, args, result, error);
        return true;
    }
    bool Perform(const Statement& s, const std::vector<Value>& args, Value* result,
                 std::string* error) override {
        if (s.command == Command::Wheel)
            variables_->Assign("scrollMonitor", Value::Of(std::string("End")));
        if (s.command == Command::Click)
            variables_->Assign("currentAnswer", Value::Of(1));
        return FakeHost::Perform(s, args, result, error);
    }

private:
    VariableTable* variables_;
};

TEST(Readme, ScriptLanguageExamplesRun) {
    std::ifstream file(SCRIPT_LANGUAGE_PATH);
    ASSERT_TRUE(file) << SCRIPT_LANGUAGE_PATH;
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const size_t start = readme.find("## The language");
    ASSERT_NE(std::string::npos, start);
    std::istringstream section(readme.substr(start, readme.find("\n## ", start + 1) - start));
    std::string script, line;
    while (std::getline(section, line)) {
        if (line.compare(0, 4, "    ") == 0)  // an indented code block
            script += line.substr(4) + "\n";
    }
    ASSERT_NE(std::string::npos, script.find("expect Assignments"));
    const ParsedScript parsed = ParseScript(script);
    for (const ParseError& e : parsed.errors)
        ADD_FAILURE() << e.line << ":" << e.column << ": " << e.message << "\n" << script;
    VariableTable variables;
    ReadmeHost host(&variables);
    std::ostringstream out, err;
    Interpreter interpreter(&host, &variables, "README.md", &out, &err);
    EXPECT_EQ(0, interpreter.Run(parsed.statements)) << err.str() << script;
    EXPECT_EQ("", err.str());
}

}  // namespace
