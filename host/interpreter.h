// Runs a parsed course script against a runtime: the course variables, the calls through the
// extensions' descriptors and the expectations are decided here; what needs windows is asked
// of HostServices. No Windows here, so that the rules are tested natively.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/descriptor.h"
#include "host/handlers.h"
#include "host/script.h"
#include "host/variables.h"

// What looking up the extension of a `load` statement before the run found.
enum class ExtensionLookup {
    Read,        // found, and its descriptors read
    Missing,     // no such file where `load` looks
    Unreadable,  // found, but its descriptors could not be read without running it
};

class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void BeginStatement(const Statement& statement) = 0;
    // An extension with its descriptors; or, for `module`, any DLL (a companion the runtime's
    // process may hold, such as "LOGBOOK.DLL").
    virtual bool LoadExtension(const std::string& path, bool module, std::string* error) = 0;
    // The descriptor of a function of a loaded extension, or null.
    virtual const FunctionDescriptor* FindFunction(const std::string& name) = 0;
    // Every function FindFunction knows, for suggestions.
    virtual std::vector<std::string> FunctionNames() = 0;
    // Arguments already checked against the descriptor. A "V" result leaves `result` unset.
    virtual bool CallFunction(const FunctionDescriptor& function, const std::vector<Value>& args,
                              Value* result, std::string* error) = 0;
    // Values the runtime provides by itself ("WindowTop", "MainWindow", ...); false for others.
    virtual bool ReadProvided(const std::string& name, Value* value) = 0;
    // The names ReadProvided knows, as the README lists them ("Windows.CLASS"), for suggestions.
    virtual std::vector<std::string> ProvidedNames() = 0;
    // The input, window and picture commands. `result` receives what a command hands back.
    virtual bool Perform(const Statement& statement, const std::vector<Value>& args, Value* result,
                         std::string* error) = 0;
    // Before the run: the file `load NAME` would load, and for an extension (not `module`) its
    // descriptors, read without running any of its code. `error` says why for Missing.
    virtual ExtensionLookup LookUpExtension(const std::string& name, bool module,
                                            std::vector<FunctionDescriptor>* functions,
                                            std::string* error) = 0;
    // Whether a file (or, for `folder`, a folder) is there; a relative name is taken from the
    // current folder, as the extensions and the pictures take it. `full` receives the full path.
    virtual bool PathExists(const std::string& path, bool folder, std::string* full) = 0;
};

class Interpreter {
public:
    Interpreter(HostServices* host, VariableTable* variables, std::string scriptName,
                std::ostream* out, std::ostream* err)
        : host_(host),
          variables_(variables),
          scriptName_(std::move(scriptName)),
          out_(out),
          err_(err) {}

    // Before anything runs: every call checked against the descriptors of the extensions the
    // script loads (read from their files), and the files the script names. Returns what the
    // run would stop at, at most one a statement, in script order (reported with the parse
    // errors); `warnings` receives what the run would go through with.
    std::vector<ParseError> CheckBeforeRun(const std::vector<Statement>& statements,
                                           std::vector<ParseError>* warnings);

    // 0: every expect held; 1: an expect failed; 2: the script stopped at an error. Reports
    // are "FILE:LINE:COLUMN: error: ...", "FILE:LINE:COLUMN: expect failed: ..." and
    // "FILE:LINE:COLUMN: warning: ..." (a file the extension will not find; the run goes on).
    int Run(const std::vector<Statement>& statements);

    // The runtime tells of each assignment an extension made, inside the extension's request:
    // the script's handler for the name runs now. An error in it stops the run once the
    // statement under way is done.
    void ExtensionAssigned(const std::string& name);

private:
    bool Execute(const Statement& statement, std::string* error);
    bool Expect(const Statement& statement, std::string* error);
    // `wantsString`: the value is a string argument, for the message on a bare word.
    bool Evaluate(const Expr& expr, Value* value, std::string* error, bool wantsString = false);
    // Assignments, a provided value or a variable; false when the name is none of them.
    bool ReadName(const std::string& name, Value* value);
    std::string UnknownName(const Expr& name, bool wantsString);
    bool CallFunction(const Expr& call, Value* result, std::string* error);
    // The checks of CheckBeforeRun on one call and the calls inside it; `known` are the
    // functions of the extensions loaded so far, `complete` false once a load could not be
    // looked at (an unknown function may then be one of its).
    bool CheckCall(const Expr& call, const std::vector<FunctionDescriptor>& known, bool complete,
                   ParseError* found);
    // Warns when an argument that names a file the extension reads names none (or is empty);
    // returns what happened then ("EditboxDisplay at 5:21 found no file ..."), else "".
    std::string WarnOfMissingFile(const Expr& call, const std::vector<Value>& args);
    bool CheckCommandArgs(const Statement& statement, std::vector<Value>* args, std::string* error);
    // Records where an error is, when it is at one expression rather than the statement.
    bool Fail(const Expr& at, const std::string& message, std::string* error);

    HostServices* host_;
    VariableTable* variables_;
    std::string scriptName_;
    std::ostream* out_;
    std::ostream* err_;
    HandlerTable handlers_;
    std::string handlerError_;  // the report of a handler's error, until the statement ends
    bool expectFailed_ = false;
    // Why the box is empty when a missing file made it so; said with the errors that find it
    // empty.
    std::string emptyBoxCause_;
    bool inExpect_ = false;
    int errorLine_ = 0, errorColumn_ = 0;
};
