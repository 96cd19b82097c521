// The course script language: parsing, and running against a runtime played by a fake.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "host/descriptor.h"
#include "host/interpreter.h"
#include "host/keys.h"
#include "host/paths.h"
#include "host/script.h"
#include "host/suggestions.h"

namespace {

const char* Name(Command command) {
    static const char* const names[] = {
        "assign",  "evaluate",   "load",     "expect",      "print",      "mark",
        "wait",    "move",       "click",    "doubleclick", "rightclick", "press",
        "release", "key",        "type",     "scroll",      "wheel",      "activate",
        "place",   "screenshot", "tutorial", "window",      "show",       "timeout",
        "scheme",  "boxcolours", "when"};
    return names[static_cast<int>(command)];
}

// One line per statement: line, command, word, comparison and the expressions as written;
// or every error, "LINE:COLUMN: message", one a line.
std::string Summary(const ParsedScript& script) {
    std::string out;
    for (const ParseError& e : script.errors)
        out += std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message + "\n";
    if (!out.empty())
        return out;
    for (const Statement& s : script.statements) {
        out += std::to_string(s.line) + " " + Name(s.command);
        if (!s.word.empty())
            out += " " + s.word;
        if (!s.op.empty())
            out += " " + s.op;
        for (const Expr& e : s.args)
            out += " [" + FormatExpr(e) + "]";
        out += "\n";
    }
    return out;
}

TEST(ParseScript, StatementsAsWritten) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"result:=EditboxErase( )", "1 assign result [EditboxErase()]\n"},
        {"x := -12\ny := 0x1F -- comment", "1 assign x [-12]\n2 assign y [31]\n"},
        {"-- only a comment\n\n   \nFoo(1, \"a\\\"b\", v)", "4 evaluate [Foo(1, \"a\\\"b\", v)]\n"},
        {"n := Outer(Inner(2), \"--not a comment\")",
         "1 assign n [Outer(Inner(2), \"--not a comment\")]\n"},
        {"expect Sysprobe() >= 0", "1 expect >= [Sysprobe()] [0]\n"},
        {"expect name <> \"x\"\r\n", "1 expect <> [name] [\"x\"]\n"},
        {"screenshot screen \"a.png\"\nscreenshot \"b.png\"",
         "1 screenshot screen [\"a.png\"]\n2 screenshot [\"b.png\"]\n"},
        {"click 10, 20", "1 click [10] [20]\n"},
        {"click char 12\nmove char 0", "1 click char [12]\n2 move char [0]\n"},
        {"tutorial open", "1 tutorial open\n"},
        {"load \"sysprobe.dll\"\nload module \"LOGBOOK.DLL\"",
         "1 load [\"sysprobe.dll\"]\n2 load module [\"LOGBOOK.DLL\"]\n"},
        {"s := \"tab\\there\\r\\n\\\\\"", "1 assign s [\"tab\\there\\r\\n\\\\\"]\n"},
        {"big := 0xFFFFFFFF", "1 assign big [4294967295]\n"},
        {"\xEF\xBB\xBFmark\r\nmark", "1 mark\n2 mark\n"},
        {"show \"a\", 1\nmark\nwindow w, \"C\"",
         "1 show [\"a\"] [1]\n2 mark\n3 window [w] [\"C\"]\n"},
        {"expect unset CPU\nexpect unset = 1", "1 expect unset [CPU]\n2 expect = [unset] [1]\n"},
        // A statement goes on while a bracket is open, over comments and blank lines.
        {"x := Twelve(1, 2, 3, 4, 5, 6,\n            7, 8, 9, 10, 11, 12)\nmark",
         "1 assign x [Twelve(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)]\n3 mark\n"},
        {"Foo(\n  1, -- one\n\n  Bar(2,\n  3)\n)\nexpect Foo(\n1) = 2",
         "1 evaluate [Foo(1, Bar(2, 3))]\n7 expect = [Foo(1)] [2]\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Summary(ParseScript(c.text))) << c.text;
}

// Each message says what is wrong, where, and what to write instead.
TEST(ParseScript, ErrorsSayWhereAndWhatToWrite) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"mem = getPhysMemSize()",
         "1:5: \"=\" does not assign; write mem := getPhysMemSize() (to compare, write expect mem "
         "= ...)\n"},
        {"x == 1",
         "1:3: \"==\" does not assign; write x := 1 (to compare, write expect x = ...)\n"},
        {"expect a == 1", "1:10: \"==\" is no comparison here; write expect a = 1\n"},
        {"expect a != \"b\"", "1:10: \"!=\" is no comparison here; write expect a <> \"b\"\n"},
        {"expect a := 1", "1:10: \":=\" is no comparison here; write expect a = 1\n"},
        {"expect x",
         "1:9: expect needs a comparison (= <> < <= > >=), found end of line; to check that "
         "nothing assigned a name, write expect unset NAME\n"},
        {"expect unset a b",
         "1:16: expect unset takes one name and nothing after it: expect unset NAME\n"},
        {"wait 1s",
         "1:6: a number takes no unit (\"1s\"): wait counts milliseconds, write wait 1000\n"},
        {"wait 250ms",
         "1:6: a number takes no unit (\"250ms\"): wait counts milliseconds, write wait 250\n"},
        {"timeout 2min",
         "1:9: a number takes no unit (\"2min\"): timeout counts seconds, write timeout 120\n"},
        {"click 10px, 20", "1:7: a number takes no unit (\"10px\"); write 10\n"},
        {"x := 12ab", "1:6: malformed number \"12ab\"\n"},
        {"x := 0x", "1:6: malformed number \"0x\"\n"},
        {"x := 0x100000000",
         "1:6: number out of range: 0x100000000 (numbers are 32 bits: -2147483648 to "
         "4294967295)\n"},
        {"x := \"open", "1:6: unterminated string: end it with \" on the same line\n"},
        {"x := \"a\\qb\"",
         "1:8: unknown escape \\q in string (escapes are \\\" \\\\ \\n \\r \\t)\n"},
        {"x := 'a'", "1:6: unexpected character ''': strings go in double quotes\n"},
        {"x := 1 ; y", "1:8: unexpected character ';'\n"},
        {"clack 10, 10", "1:1: unknown command \"clack\"; did you mean click?\n"},
        {"Expect x = 1", "1:1: unknown command \"Expect\"; did you mean expect?\n"},
        {"getProcessor",
         "1:1: unknown command \"getProcessor\"; to call a function, write getProcessor()\n"},
        {"frobnicate 3",
         "1:1: unknown command \"frobnicate\" (a statement is a command such as print or expect, "
         "NAME := VALUE, or a call NAME(...))\n"},
        {"42 := x", "1:1: a statement begins with a name, not 42\n"},
        {"Foo(1 2)", "1:7: expected \",\" or \")\" in the call of Foo, found 2\n"},
        {"x := 1 2", "1:8: unexpected 2 after the statement\n"},
        {"click 1", "1:1: click takes 2 arguments, found 1; write click X, Y (or click char N)\n"},
        {"click 1 2",
         "1:9: expected \",\" between the arguments of click, found 2; write click X, Y (or "
         "click char N)\n"},
        {"doubleclick char 1, 2",
         "1:1: doubleclick char takes 1 argument, found 2; write doubleclick char N\n"},
        {"rightclick char", "1:1: rightclick char takes 1 argument, found 0; write rightclick char N\n"},
        {"place 1, 2, 3, 4, 5",
         "1:1: place takes 2 to 4 arguments, found 5; write place X, Y [, WIDTH, HEIGHT]\n"},
        {"mark now", "1:1: mark takes 0 arguments, found 1; write mark\n"},
        {"activate", "1:9: activate needs one of: host other\n"},
        {"tutorial ajar", "1:10: tutorial needs one of: open close\n"},
        // A bracket left open: the statement ends where the next one plainly begins.
        {"x := Foo(1,", "1:12: missing \")\": the call of Foo at 1:9 is not closed\n"},
        {"x := Foo(1, 2\nmark\ny := 1",
         "1:14: missing \")\": the call of Foo at 1:9 is not closed\n"},
        {"Foo(1,\n  2\nexpect y = 1", "2:4: missing \")\": the call of Foo at 1:4 is not closed\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Summary(ParseScript(c.text))) << c.text;
}

// An author fixes every mistake of a script in one go: each is reported, in order.
TEST(ParseScript, EveryErrorIsReported) {
    const ParsedScript script = ParseScript(
        "load \"varprobe.dll\"\n"
        "frobnicate 3\n"
        "x := \"open\n"
        "ok := Foo(1,\n"
        "  \"a\"\n"
        "wait 1s\n"
        "expect ok = 1\n"
        "click 1\n");
    EXPECT_EQ(
        "2:1: unknown command \"frobnicate\" (a statement is a command such as print or expect, "
        "NAME := VALUE, or a call NAME(...))\n"
        "3:6: unterminated string: end it with \" on the same line\n"
        "5:6: missing \")\": the call of Foo at 4:10 is not closed\n"
        "6:6: a number takes no unit (\"1s\"): wait counts milliseconds, write wait 1000\n"
        "8:1: click takes 2 arguments, found 1; write click X, Y (or click char N)\n",
        Summary(script));
    ASSERT_EQ(2u, script.statements.size());  // what parsed is kept; nothing runs anyway
    EXPECT_EQ(7, script.statements[1].line);
}

TEST(SimilarNames, CaseAndALetterOrTwo) {
    const std::vector<std::string> names = {"cpu",           "getProcessor", "getPhysMemSize",
                                            "WindowTop",     "WindowLeft",   "currentAnswer",
                                            "Tutorial.count"};
    struct Case {
        const char* name;
        std::vector<std::string> similar;
    };
    const Case cases[] = {
        {"CPU", {"cpu"}},
        {"cpv", {}},  // short names: case only
        {"getprocessor", {"getProcessor"}},
        {"getProcesor", {"getProcessor"}},
        {"windowtop", {"WindowTop"}},
        {"WindowTpo", {"WindowTop"}},
        {"curentAnswr", {"currentAnswer"}},
        {"Tutorial.Count", {"Tutorial.count"}},
        {"somethingElse", {}},
        {"cpu", {}},  // the name itself is no suggestion
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.similar, SimilarNames(c.name, names)) << c.name;
    EXPECT_EQ("", DidYouMean({}));
    EXPECT_EQ("; did you mean a?", DidYouMean({"a"}));
    EXPECT_EQ("; did you mean a, b or c?", DidYouMean({"a", "b", "c"}));
}

TEST(Descriptors, ReadAsTheRuntimeReadsThem) {
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(ParseFunctionList(std::string("MoveMouse\0\0", 11), &names, &error));
    EXPECT_EQ(std::vector<std::string>{"MoveMouse"}, names);
    ASSERT_TRUE(ParseFunctionList(std::string("A\0Bb\0\0", 6), &names, &error));
    EXPECT_EQ((std::vector<std::string>{"A", "Bb"}), names);
    EXPECT_FALSE(ParseFunctionList(std::string("A\0B", 3), &names, &error));
    EXPECT_EQ("function list is not terminated by an empty name", error);
    EXPECT_FALSE(ParseFunctionList(std::string("\0", 1), &names, &error));

    FunctionDescriptor d;
    ASSERT_TRUE(ParseFunctionDescriptor(std::string("\0I\0V\0text\r\n\0", 12), &d, &error));
    EXPECT_EQ('I', d.result);
    EXPECT_EQ("", d.args);
    EXPECT_EQ("V", ArgumentField(d));
    EXPECT_EQ("text\r\n", d.description);
    ASSERT_TRUE(ParseFunctionDescriptor(std::string("\0V\0USSSL\0x\0", 11), &d, &error));
    EXPECT_EQ("USSSL", d.args);
    struct Bad {
        std::string bytes;
        const char* error;
    };
    const Bad bad[] = {
        {std::string("\0I\0V\0text", 9), "descriptor has 3 of its four strings"},
        {std::string("x\0I\0V\0t\0", 8), "descriptor does not begin with an empty string"},
        {std::string("\0IL\0V\0t\0", 8), "descriptor result \"IL\" is not one of I L S V"},
        {std::string("\0I\0IV\0t\0", 8),
         "descriptor arguments \"IV\" are not letters I L U S or V alone"},
        {std::string("\0I\0\0t\0", 6),
         "descriptor arguments \"\" are not letters I L U S or V alone"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(ParseFunctionDescriptor(b.bytes, &d, &error));
        EXPECT_EQ(b.error, error);
    }
    EXPECT_EQ("EDITBOXDISPLAYFROMVAR", DescriptorResourceName("EditboxDisplayfromVar"));
}

TEST(Keys, NamesAndCombinations) {
    std::vector<KeyStroke> keys;
    std::string error;
    ASSERT_TRUE(ParseKeyCombo("Ctrl+Shift+Left", &keys, &error));
    ASSERT_EQ(3u, keys.size());
    EXPECT_EQ(0x11, keys[0].vk);
    EXPECT_EQ(0x10, keys[1].vk);
    EXPECT_EQ(0x25, keys[2].vk);
    EXPECT_TRUE(keys[2].extended);
    EXPECT_FALSE(keys[0].extended);
    const std::pair<const char*, unsigned short> single[] = {{"return", 0x0D}, {"PageDown", 0x22},
                                                             {"a", 'A'},       {"7", '7'},
                                                             {"F12", 0x7B},    {"delete", 0x2E}};
    for (const auto& s : single) {
        ASSERT_TRUE(ParseKeyCombo(s.first, &keys, &error)) << s.first;
        EXPECT_EQ(s.second, keys[0].vk) << s.first;
    }
    for (const char* badKey : {"Ctrl+Hyper", "F13", "", "Ctrl+", "F123"}) {
        EXPECT_FALSE(ParseKeyCombo(badKey, &keys, &error)) << badKey;
    }
    ParseKeyCombo("Ctrl+Hyper", &keys, &error);
    EXPECT_EQ("unknown key \"Hyper\"", error);
}

TEST(Paths, WhereLoadLooks) {
    EXPECT_EQ((std::vector<std::string>{"C:\\bin\\sysprobe.dll", "tests\\x\\sysprobe.dll"}),
              ExtensionCandidates("sysprobe.dll", "C:\\bin", "tests\\x"));
    EXPECT_EQ(std::vector<std::string>{"tests\\x\\sub/a.dll"},
              ExtensionCandidates("sub/a.dll", "C:\\bin", "tests\\x"));
    EXPECT_EQ(std::vector<std::string>{"..\\a.dll"},
              ExtensionCandidates("..\\a.dll", "C:\\bin", ""));
    EXPECT_EQ(std::vector<std::string>{"D:\\x\\a.dll"},
              ExtensionCandidates("D:\\x\\a.dll", "C:\\bin", "s"));
    EXPECT_EQ("tests/x", FolderOf("tests/x/a.course"));
    EXPECT_EQ("", FolderOf("a.course"));
    EXPECT_EQ("C:\\bin", FolderOf("C:\\bin\\coursehost.exe"));
}

// A runtime with one extension: functions answer from a table, actions are recorded.
class FakeHost : public HostServices {
public:
    FakeHost() {
        Add("Sum", 'L', "II", "n:=Sum(a, b) \r\n\r\nadds two numbers\r\n");
        Add("Echo", 'S', "S");
        Add("Handle", 'L', "U");
        Add("Nothing", 'V', "");
        Add("Fails", 'I', "");
        Add("getProcessor", 'L', "", "result:=getProcessor() \r\n");
    }
    void BeginStatement(const Statement& s) override { lines.push_back(s.line); }
    bool LoadExtension(const std::string& path, bool module, std::string* error) override {
        loaded.push_back((module ? "module " : "") + path);
        if (path == "missing.dll") {
            *error = "cannot find missing.dll";
            return false;
        }
        return true;
    }
    const FunctionDescriptor* FindFunction(const std::string& name) override {
        auto found = functions.find(name);
        return found == functions.end() ? nullptr : &found->second;
    }
    std::vector<std::string> FunctionNames() override {
        std::vector<std::string> names;
        for (const auto& f : functions)
            names.push_back(f.first);
        return names;
    }
    std::vector<std::string> ProvidedNames() override { return {"WindowTop"}; }
    bool CallFunction(const FunctionDescriptor& f, const std::vector<Value>& args, Value* result,
                      std::string* error) override {
        calls.push_back(f.name);
        if (f.name == "Sum")
            *result = Value::Of(args[0].number + args[1].number);
        else if (f.name == "Echo")
            *result = Value::Of(args[0].text);
        else if (f.name == "Handle")
            *result = Value::Of(args[0].number);
        else if (f.name == "Fails") {
            *error = "popped 0 bytes, descriptor says 4";
            return false;
        } else if (f.result != 'V')
            *result = Value::Of(0);
        return true;
    }
    bool ReadProvided(const std::string& name, Value* value) override {
        if (name != "WindowTop")
            return false;
        *value = Value::Of(50);
        return true;
    }
    bool Perform(const Statement& s, const std::vector<Value>& args, Value* result,
                 std::string*) override {
        std::string record = std::string(Name(s.command)) + (s.word.empty() ? "" : " " + s.word);
        for (const Value& v : args)
            record += " " + FormatValue(v);
        performed.push_back(record);
        if (s.command == Command::Window)
            *result = Value::Of(77);
        return true;
    }

    ExtensionLookup LookUpExtension(const std::string& name, bool,
                                    std::vector<FunctionDescriptor>* found,
                                    std::string* error) override {
        if (name == "missing.dll") {
            *error = "cannot find missing.dll";
            return ExtensionLookup::Missing;
        }
        if (name == "unreadable.dll")
            return ExtensionLookup::Unreadable;
        if (name == "ext.dll")
            for (const auto& f : functions)
                found->push_back(f.second);
        return ExtensionLookup::Read;
    }
    bool PathExists(const std::string& path, bool folder, std::string* full) override {
        *full = "C:\\run\\" + path;
        return missing.count(path) == 0 && (folder ? path.find('.') == std::string::npos
                                                   : path.find('.') != std::string::npos);
    }

    void Add(const char* name, char result, const char* args, const char* usage = "") {
        FunctionDescriptor d;
        d.name = name;
        d.result = result;
        d.args = args;
        d.description = usage;
        functions[name] = d;
    }
    std::map<std::string, FunctionDescriptor> functions;
    std::set<std::string> missing;  // files and folders PathExists does not find
    std::vector<std::string> loaded, calls, performed;
    std::vector<int> lines;
};

struct RunResult {
    int status;
    std::string out, err;
};

RunResult RunScript(const std::string& text, FakeHost* host, VariableTable* variables) {
    const ParsedScript script = ParseScript(text);
    EXPECT_TRUE(script.errors.empty()) << script.errors[0].message;
    std::ostringstream out, err;
    Interpreter interpreter(host, variables, "t.course", &out, &err);
    const int status = interpreter.Run(script.statements);
    return {status, out.str(), err.str()};
}

RunResult RunScript(const std::string& text) {
    FakeHost host;
    VariableTable variables;
    return RunScript(text, &host, &variables);
}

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

// A runtime before the run: its own function Pixel is all it knows; an extension's functions
// are known from the `load` of "ext.dll" on, read from its descriptors.
class BeforeRunHost : public FakeHost {
public:
    BeforeRunHost() { Add("Pixel", 'L', "II", "colour:=Pixel(x, y)"); }
    const FunctionDescriptor* FindFunction(const std::string& name) override {
        return name == "Pixel" ? FakeHost::FindFunction(name) : nullptr;
    }
    std::vector<std::string> FunctionNames() override { return {"Pixel"}; }
};

std::string CheckBeforeRun(const std::string& text, std::string* warned = nullptr) {
    BeforeRunHost host;
    host.missing = {"shots", "gone.txt"};
    VariableTable variables;
    std::ostringstream out, err;
    Interpreter interpreter(&host, &variables, "t.course", &out, &err);
    const ParsedScript script = ParseScript(text);
    EXPECT_TRUE(script.errors.empty()) << text;
    std::vector<ParseError> warnings;
    std::string found;
    for (const ParseError& e : interpreter.CheckBeforeRun(script.statements, &warnings))
        found += std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message + "\n";
    if (warned) {
        warned->clear();
        for (const ParseError& w : warnings)
            *warned +=
                std::to_string(w.line) + ":" + std::to_string(w.column) + ": " + w.message + "\n";
    }
    EXPECT_TRUE(host.calls.empty() && host.loaded.empty() && host.performed.empty()) << text;
    return found;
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

// ---- Handlers: a statement the runtime runs inside an extension's assignment ----

TEST(Handlers, ParsedWithTheirStatement) {
    const ParsedScript script = ParseScript(
        "when currentAnswer: EditboxErase()\n"
        "once scrollMonitor: erased := EditboxErase()\n"
        "when currentAnswer: expect EditboxErase() = 1\n"
        "when currentAnswer: nothing\n"
        "once EssayBoxLastKey: print \"key\", EssayBoxLastKey\n"
        "when := 2\n");
    ASSERT_TRUE(script.errors.empty()) << Summary(script);
    ASSERT_EQ(6u, script.statements.size());
    const struct {
        const char* op;
        const char* word;
        bool body;
        Command command;
    } kWanted[] = {
        {"when", "currentAnswer", true, Command::Evaluate},
        {"once", "scrollMonitor", true, Command::Assign},
        {"when", "currentAnswer", true, Command::Expect},
        {"when", "currentAnswer", false, Command::When},
        {"once", "EssayBoxLastKey", true, Command::Print},
    };
    for (int i = 0; i < 5; ++i) {
        const Statement& s = script.statements[i];
        EXPECT_EQ(Command::When, s.command) << i + 1;
        EXPECT_EQ(kWanted[i].op, s.op) << i + 1;
        EXPECT_EQ(kWanted[i].word, s.word) << i + 1;
        ASSERT_EQ(kWanted[i].body ? 1u : 0u, s.body.size()) << i + 1;
        if (kWanted[i].body) {
            EXPECT_EQ(kWanted[i].command, s.body[0].command) << i + 1;
            EXPECT_EQ(i + 1, s.body[0].line);
        }
    }
    EXPECT_EQ("erased", script.statements[1].body[0].word);
    EXPECT_EQ("EditboxErase()", FormatExpr(script.statements[2].body[0].args[0]));
    // "when" is still a name a script may give a value.
    EXPECT_EQ(Command::Assign, script.statements[5].command);

    const struct {
        const char* text;
        const char* error;
    } kErrors[] = {
        {"when : x()", "1:6: when needs the name of a variable an extension assigns, found \":\"; "
                       "write when NAME: STATEMENT\n"},
        {"once currentAnswer x()", "1:20: expected \":\" after once currentAnswer, found \"x\"; "
                                   "write once NAME: STATEMENT\n"},
        {"when currentAnswer:", "1:20: when currentAnswer: needs the statement to run (or nothing, "
                                "to run none)\n"},
        {"when currentAnswer: click 1, 2", "1:21: a handler runs a call, an assignment, expect or "
                                           "print, not \"click\"\n"},
        {"when a: when b: x()", "1:9: a handler runs a call, an assignment, expect or print, not "
                                "\"when\"\n"},
        // The statement's own mistakes, as on a line of its own.
        {"when a: x := 2 3", "1:16: unexpected 3 after the statement\n"},
    };
    for (const auto& c : kErrors)
        EXPECT_EQ(c.error, Summary(ParseScript(c.text))) << c.text;
}

// A runtime whose extension assigns "currentAnswer" when Choose is called, and tells the
// interpreter inside the call, as coursehost's window does inside the extension's request.
class AssigningHost : public FakeHost {
public:
    explicit AssigningHost(VariableTable* variables) : variables_(variables) {
        Add("Choose", 'V', "I");
        Add("Erase", 'I', "");
    }
    bool CallFunction(const FunctionDescriptor& f, const std::vector<Value>& args, Value* result,
                      std::string* error) override {
        if (f.name == "Choose") {
            calls.push_back("Choose(" + FormatValue(args[0]) + ")");
            variables_->Assign("currentAnswer", args[0]);
            interpreter->ExtensionAssigned("currentAnswer");
            calls.push_back("Choose done");
            return true;
        }
        if (f.name == "Erase") {
            calls.push_back("Erase");
            *result = Value::Of(7);
            return true;
        }
        return FakeHost::CallFunction(f, args, result, error);
    }
    Interpreter* interpreter = nullptr;

private:
    VariableTable* variables_;
};

RunResult RunWithHandlers(const std::string& text, std::vector<std::string>* calls) {
    VariableTable variables;
    AssigningHost host(&variables);
    const ParsedScript script = ParseScript(text);
    EXPECT_TRUE(script.errors.empty()) << Summary(script);
    std::ostringstream out, err;
    Interpreter interpreter(&host, &variables, "t.course", &out, &err);
    host.interpreter = &interpreter;
    const int status = interpreter.Run(script.statements);
    *calls = host.calls;
    return {status, out.str(), err.str()};
}

TEST(Handlers, RunInsideTheAssignmentOnceOrUntilStopped) {
    using Calls = std::vector<std::string>;
    const struct {
        const char* text;
        Calls calls;
        const char* out;
    } kCases[] = {
        // Inside the call, before the extension goes on; every time.
        {"when currentAnswer: n := Erase()\nChoose(1)\nexpect n = 7\nChoose(2)\nprint n",
         {"Choose(1)", "Erase", "Choose done", "Choose(2)", "Erase", "Choose done"}, "7\n"},
        // The next time only.
        {"once currentAnswer: print \"chose\", currentAnswer\nChoose(1)\nChoose(2)",
         {"Choose(1)", "Choose done", "Choose(2)", "Choose done"}, "chose 1\n"},
        // No longer; and a later handler takes the place of an earlier one.
        {"when currentAnswer: Erase()\nwhen currentAnswer: nothing\nChoose(1)",
         {"Choose(1)", "Choose done"}, ""},
        {"when currentAnswer: Erase()\nwhen currentAnswer: print currentAnswer\nChoose(3)",
         {"Choose(3)", "Choose done"}, "3\n"},
        // Never inside itself: its own call assigns the name again.
        {"when currentAnswer: Choose(9)\nChoose(1)\nexpect currentAnswer = 9",
         {"Choose(1)", "Choose(9)", "Choose done", "Choose done"}, ""},
    };
    for (const auto& c : kCases) {
        std::vector<std::string> calls;
        const RunResult run = RunWithHandlers(c.text, &calls);
        EXPECT_EQ(0, run.status) << c.text << "\n" << run.err;
        EXPECT_EQ(c.calls, calls) << c.text;
        EXPECT_EQ(c.out, run.out) << c.text;
    }
    // A handler's expect that fails is reported at its line; the run goes on.
    std::vector<std::string> calls;
    RunResult run = RunWithHandlers("when currentAnswer: expect Erase() = 1\nChoose(1)\nprint \"on\"", &calls);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("t.course:1:21: expect failed: Erase() = 1: actual 7, expected 1\n", run.err);
    EXPECT_EQ("on\n", run.out);
    // An error stops the run once the statement under way is done, at the handler's line.
    run = RunWithHandlers("when currentAnswer: x := nowhere\nChoose(1)\nprint \"never\"", &calls);
    EXPECT_EQ(2, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(0u, run.err.find("t.course:1:26: error: nowhere has no value")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("(in the handler of currentAnswer)")) << run.err;
    EXPECT_EQ((std::vector<std::string>{"Choose(1)", "Choose done"}), calls);
}

// Before the run a handler's statement is checked as any other, at its own line.
TEST(Handlers, CheckedBeforeTheRun) {
    EXPECT_EQ("2:26: Sum takes 2 arguments (descriptor \"II\"), found 1; usage: n:=Sum(a, b)\n",
              CheckBeforeRun("load \"ext.dll\"\nwhen currentAnswer: x := Sum(1)"));
    EXPECT_EQ("", CheckBeforeRun("load \"ext.dll\"\nonce currentAnswer: x := Sum(1, 2)\n"
                                 "when currentAnswer: nothing"));
}

}  // namespace
