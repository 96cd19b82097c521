// The script tests' runtime: a fake with one extension, and the helpers that parse and run a
// script against it.
#ifndef HOST_TESTS_FAKE_HOST_H
#define HOST_TESTS_FAKE_HOST_H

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

namespace script_testing {

// Lets tests run script text against a scripted runtime and compare what came out. RunScript
// parses the text, hands the statements to an Interpreter with a FakeHost and a VariableTable, and
// returns the status with both output streams. The host answers from a map of descriptors and
// keeps a record of loads, calls, commands and lines for the test to compare. CheckBeforeRun uses
// a host that knows fewer functions, and makes only the check that comes before a run.
inline const char* Name(Command command) {
    static const char* const names[] = {
        "assign",  "evaluate",   "load",     "expect",      "print",      "mark",
        "wait",    "move",       "click",    "doubleclick", "rightclick", "press",
        "release", "key",        "type",     "scroll",      "wheel",      "activate",
        "place",   "screenshot", "tutorial", "window",      "show",       "timeout",
        "scheme",  "boxcolours", "when"};
    // The enum's value is the index, so the table must keep Command's order; a command inserted in
    // the middle needs its name at the same place.
    return names[static_cast<int>(command)];
}

// One line per statement: line, command, word, comparison and the expressions as written;
// or every error, "LINE:COLUMN: message", one a line.
inline std::string Summary(const ParsedScript& script) {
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

// A runtime with one extension: functions answer from a table, actions are recorded.
class FakeHost : public HostServices {
public:
    FakeHost() {
        // The usage runs over several lines on purpose: messages quote just "n:=Sum(a, b)",
        // without the trailing space or the text below.
        Add("Sum", 'L', "II", "n:=Sum(a, b) \r\n\r\nadds two numbers\r\n");
        Add("Echo", 'S', "S");
        Add("Handle", 'L', "U");
        Add("Nothing", 'V', "");
        Add("Fails", 'I', "");
        Add("getProcessor", 'L', "", "result:=getProcessor() \r\n");
    }
    void BeginStatement(const Statement& s) override { lines.push_back(s.line); }
    bool LoadExtension(const std::string& path, bool module, std::string* error) override {
        // Recorded before the outcome is known, so a load that fails is in the list too.
        loaded.push_back((module ? "module " : "") + path);
        if (path == "missing.dll") {
            *error = "cannot find missing.dll";
            return false;
        }
        return true;
    }
    const FunctionDescriptor* FindFunction(const std::string& name) override {
        auto found = functions.find(name);
        // The pointer leads into the map, whose entries stay where they are when others are added;
        // adding the same name again changes the descriptor it points to.
        return found == functions.end() ? nullptr : &found->second;
    }
    std::vector<std::string> FunctionNames() override {
        std::vector<std::string> names;
        for (const auto& f : functions)
            names.push_back(f.first);
        return names;
    }
    std::vector<std::string> ProvidedNames() override { return {"WindowTop"}; }
    // A function without a branch here gives 0, so a test can Add one and call it at once; one
    // with result 'V' leaves *result untouched.
    bool CallFunction(const FunctionDescriptor& f, const std::vector<Value>& args, Value* result,
                      std::string* error) override {
        calls.push_back(f.name);
        // The arguments are indexed without a check: the interpreter compares their count and
        // kinds with the descriptor first, so Sum(1) stops the run before it gets here.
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
    // Records the statement with its evaluated arguments: "click 10, WindowTop" becomes "click 10
    // 50". Only window sets a result, 77, which the script then finds in its variable.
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

    // The name picks the outcome. Names without a case here, such as "LOGBOOK.DLL", are read but
    // list no functions. Nothing goes into loaded, which CheckBeforeRun relies on.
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
    // A dot decides: "here.txt" exists as a file and "pictures" as a folder, unless listed in
    // missing. The full path is filled in either way, as warnings quote it.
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

// The status is 0 when all went well, 1 when an expect failed and the run went on, 2 when an error
// stopped it.
struct RunResult {
    int status;
    std::string out, err;
};

inline RunResult RunScript(const std::string& text, FakeHost* host, VariableTable* variables) {
    const ParsedScript script = ParseScript(text);
    // The message is evaluated only on failure, so errors[0] is not touched when the list is
    // empty.
    EXPECT_TRUE(script.errors.empty()) << script.errors[0].message;
    std::ostringstream out, err;
    Interpreter interpreter(host, variables, "t.course", &out, &err);
    const int status = interpreter.Run(script.statements);
    return {status, out.str(), err.str()};
}

inline RunResult RunScript(const std::string& text) {
    FakeHost host;
    VariableTable variables;
    return RunScript(text, &host, &variables);
}

// A runtime before the run: its own function Pixel is all it knows; an extension's functions
// are known from the `load` of "ext.dll" on, read from its descriptors.
class BeforeRunHost : public FakeHost {
public:
    BeforeRunHost() { Add("Pixel", 'L', "II", "colour:=Pixel(x, y)"); }
    // The inherited functions stay in the map but are hidden here, so Sum is unknown until
    // LookUpExtension hands it over for "ext.dll".
    const FunctionDescriptor* FindFunction(const std::string& name) override {
        return name == "Pixel" ? FakeHost::FindFunction(name) : nullptr;
    }
    std::vector<std::string> FunctionNames() override { return {"Pixel"}; }
};

inline std::string CheckBeforeRun(const std::string& text, std::string* warned = nullptr) {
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
        // Cleared first, so a string used for two checks holds the last one's warnings.
        warned->clear();
        for (const ParseError& w : warnings)
            *warned +=
                std::to_string(w.line) + ":" + std::to_string(w.column) + ": " + w.message + "\n";
    }
    // The check may look things up but must not load, call or perform anything.
    EXPECT_TRUE(host.calls.empty() && host.loaded.empty() && host.performed.empty()) << text;
    return found;
}

}  // namespace script_testing

#endif  // HOST_TESTS_FAKE_HOST_H
