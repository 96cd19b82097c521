// Handlers: a statement the runtime runs inside an extension's assignment.
#include <gtest/gtest.h>

#include "host/tests/fake_host.h"

namespace {

using namespace script_testing;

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
