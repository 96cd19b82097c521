// Course scripts: one statement a line, in the runtime's own call syntax
// (`result:=EditboxErase()`); a statement goes on over the next lines while a bracket is open.
// Lexer and parser only; no Windows here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Expr {
    enum Kind { Number, String, Variable, Call };
    Kind kind = Number;
    std::int64_t number = 0;
    std::string text;  // the string, the variable's name or the function's name
    std::vector<Expr> args;
    int line = 0, column = 0;  // where it is written, for messages
};

enum class Command {
    Assign,       // NAME := EXPR
    Evaluate,     // NAME(ARGS): a call whose result is dropped
    Load,         // load "x.dll", load module "LOGBOOK.DLL"
    Expect,       // expect EXPR OP EXPR, expect unset NAME
    Print,        // print EXPR, ...
    Mark,         // mark: the assignments seen so far are no longer "Assignments"
    Wait,         // wait MS
    Move,         // move X, Y; move char N (and so the clicks): at character N of the box
    Click,        // click X, Y
    DoubleClick,  // doubleclick X, Y
    RightClick,   // rightclick X, Y
    Press,        // press KEY
    Release,      // release KEY
    Key,          // key KEY: press and release
    Type,         // type TEXT
    Scroll,       // scroll X, Y, LINES
    Wheel,        // wheel X, Y, NOTCHES
    Activate,     // activate host | activate other
    Place,        // place X, Y [, WIDTH, HEIGHT]
    Screenshot,   // screenshot [screen] FILE
    Tutorial,     // tutorial open | tutorial close
    Window,       // window NAME, CLASS: a further top-level window
    Show,         // show EXPR, ...: what the presentation area shows
    Timeout,      // timeout SECONDS: how long one statement may take
    Scheme,       // scheme "NAME": the system's colours as a contrast scheme sets them
    BoxColours,   // boxcolours TEXT, GROUND | boxcolours default: the runtime colours the box
    When,         // when NAME: STATEMENT, once NAME: STATEMENT, when NAME: nothing
};

// The comparison of `expect unset NAME`: nothing assigned NAME.
extern const char* const kUnsetTest;
// The word of `click char N` and the other pointer commands: at a character of the box.
extern const char* const kCharWord;

struct Statement {
    int line = 0, column = 0;
    Command command = Command::Evaluate;
    std::string word;        // the target of an assignment, or a command's mode word; the
                             // variable a handler waits for
    std::string op;          // the comparison of an expect (kUnsetTest for the unset test);
                             // "when" or "once" for a handler
    std::vector<Expr> args;  // expressions in source order (expect: left, right)
    std::vector<Statement> body;  // a handler's statement; none for "nothing"
};

// The statements a handler may run inside an extension's request: a call, an assignment, an
// expect or a print (no input, no waiting, no handler of its own).
bool RunsInHandler(Command command);

struct ParseError {
    int line = 0, column = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<Statement> statements;
    std::vector<ParseError> errors;  // every one in the script, in order; empty when it parses
};

// What a command's arguments must be: N a number, S a string, V a variable name (not read);
// arguments past the end are numbers.
const char* CommandArgKinds(Command command);

// Parses a whole script; a statement with an error is left out and parsing goes on.
ParsedScript ParseScript(const std::string& text);

// An expression as a script author would write it, for messages.
std::string FormatExpr(const Expr& expr);
// A string in double quotes with the script's escapes.
std::string QuoteString(const std::string& text);
