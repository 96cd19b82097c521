/*
 * Turns a script's text into statements and a list of errors, each with its line and column.
 * ParseScript splits the text into lines, joins the lines of a call whose bracket is still open,
 * closes the tokens with an End token and gives them to a fresh StatementParser. The parser tells
 * assignments and calls by their second token, and the rest by their first word, with the table of
 * commands supplying words, argument counts and usage. An error costs only its own statement, so
 * one pass can report several. The formatting functions at the end turn parsed values back into
 * script text, which the error messages use for their suggestions.
 */
#include "host/script.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/suggestions.h"
#include "host/tokens.h"

// Serves both as the word looked for after expect and as the op stored in the statement, where a
// comparison would otherwise stand.
const char* const kUnsetTest = "unset";
// Must match the mode word in the command table, since ParseCommand compares the stored word with
// it to choose the argument count.
const char* const kCharWord = "char";

namespace {

// One row of the command table. The parser uses a row to check the shape of a statement; the kinds
// are not checked here but handed out by CommandArgKinds.
struct CommandForm {
    const char* name;
    Command command;
    const char* words;  // mode words, "|"-separated; null when the command takes none
    bool wordRequired;
    // Counts for the form without "char" or "default"; those two words have counts of their own in
    // ParseCommand. A maximum above 8 is worded as "or more" in messages.
    int minArgs, maxArgs;
    // What each argument must be: N a number, S a string, V a variable name (not read);
    // arguments past the end are numbers.
    const char* kinds;
    const char* usage;
    // What a number argument counts, for a number written with a unit: the unit's
    // milliseconds (1 for milliseconds, 1000 for seconds); 0 when it counts something else.
    int unitMilliseconds;
};

const CommandForm kCommands[] = {
    {"load", Command::Load, "module", false, 1, 1, "S", "load \"FILE.DLL\"", 0},
    {"print", Command::Print, nullptr, false, 1, 64, "", "print VALUE, ...", 0},
    {"mark", Command::Mark, nullptr, false, 0, 0, "", "mark", 0},
    {"wait", Command::Wait, nullptr, false, 1, 1, "N", "wait MILLISECONDS", 1},
    // With the word "char", at a character of the box: one argument, its position.
    {"move", Command::Move, "char", false, 2, 2, "NN", "move X, Y (or move char N)", 0},
    {"click", Command::Click, "char", false, 2, 2, "NN", "click X, Y (or click char N)", 0},
    {"doubleclick", Command::DoubleClick, "char", false, 2, 2, "NN",
     "doubleclick X, Y (or doubleclick char N)", 0},
    {"rightclick", Command::RightClick, "char", false, 2, 2, "NN",
     "rightclick X, Y (or rightclick char N)", 0},
    {"press", Command::Press, nullptr, false, 1, 1, "S", "press \"KEY\"", 0},
    {"release", Command::Release, nullptr, false, 1, 1, "S", "release \"KEY\"", 0},
    {"key", Command::Key, nullptr, false, 1, 1, "S", "key \"KEY\"", 0},
    {"type", Command::Type, nullptr, false, 1, 1, "S", "type \"TEXT\"", 0},
    {"scroll", Command::Scroll, nullptr, false, 3, 3, "NNN", "scroll X, Y, LINES", 0},
    {"wheel", Command::Wheel, nullptr, false, 3, 3, "NNN", "wheel X, Y, NOTCHES", 0},
    {"activate", Command::Activate, "host|other", true, 0, 0, "", "activate host", 0},
    {"place", Command::Place, nullptr, false, 2, 4, "NNNN", "place X, Y [, WIDTH, HEIGHT]", 0},
    {"screenshot", Command::Screenshot, "screen", false, 1, 1, "S", "screenshot \"FILE.png\"", 0},
    {"tutorial", Command::Tutorial, "open|close", true, 0, 0, "", "tutorial open", 0},
    {"window", Command::Window, nullptr, false, 2, 2, "VS", "window NAME, \"CLASS\"", 0},
    {"show", Command::Show, nullptr, false, 1, 64, "", "show VALUE, ...", 0},
    {"timeout", Command::Timeout, nullptr, false, 1, 1, "N", "timeout SECONDS", 1000},
    {"scheme", Command::Scheme, nullptr, false, 1, 1, "S", "scheme \"white-on-black\"", 0},
    // With the word "default", no arguments: the box's colours are the system's again.
    {"boxcolours", Command::BoxColours, "default", false, 2, 2, "NN",
     "boxcolours TEXT, GROUND (or boxcolours default)", 0},
};

// Matches the exact spelling, capitals included. The result points into the static table, so it
// stays valid and is not to be freed.
const CommandForm* FindCommand(const std::string& name) {
    for (const CommandForm& form : kCommands) {
        if (name == form.name)
            return &form;
    }
    return nullptr;
}

bool IsHandlerWord(const std::string& word) {
    return word == "when" || word == "once";
}

// Bars around both the list and the word make only whole words match: "open" is found in
// "|open|close|", "clos" is not.
bool WordIn(const std::string& word, const char* words) {
    const std::string list = std::string("|") + words + "|";
    return list.find("|" + word + "|") != std::string::npos;
}

// Words for a token in an error message. A string is quoted with its escapes again, so a line
// break inside it does not break the message.
std::string Describe(const Token& token) {
    switch (token.kind) {
    case Token::End: return "end of line";
    case Token::Number: return token.text;
    case Token::String: return QuoteString(token.text);
    default: return "\"" + token.text + "\"";
    }
}

// Milliseconds per unit an author may write after a number; -1 for a unit of no time, 0 for
// letters that are no unit.
long UnitMilliseconds(const std::string& unit) {
    // Matched without regard to case, so "MS" counts as "ms".
    static const std::pair<const char*, long> units[] = {
        {"ms", 1},        {"msec", 1},       {"s", 1000},    {"sec", 1000}, {"secs", 1000},
        {"second", 1000}, {"seconds", 1000}, {"min", 60000}, {"px", -1},    {"pt", -1}};
    for (const auto& u : units) {
        if (Lower(unit) == u.first)
            return u.second;
    }
    return 0;
}

// Parses the tokens of one statement by recursive descent. The list must end with an End token,
// which is never stepped over, so Peek stays within the list. Use one parser for one Parse call:
// the position starts at 0 and the first error is kept.
class StatementParser {
public:
    explicit StatementParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // Chooses the kind of statement. The second token is looked at before the command names, so a
    // variable or function may share a command's name: "wait := 5" assigns and "click(1)" is a
    // call.
    bool Parse(Statement* statement) {
        const Token& first = Peek();
        statement->line = first.line;
        statement->column = first.column;
        if (first.kind != Token::Ident)
            return Fail(first, "a statement begins with a name, not " + Describe(first));
        // In range because the first token is a name, so at least the End token follows it.
        const Token& second = tokens_[1];
        if (second.kind == Token::Op && second.text == ":=") {
            statement->command = Command::Assign;
            statement->word = first.text;
            pos_ = 2;
            statement->args.emplace_back();
            return ParseExpr(&statement->args.back()) && ExpectEnd();
        }
        // The position stays at 0, so the name and its brackets are read together as one call
        // expression.
        if (second.kind == Token::Op && second.text == "(") {
            statement->command = Command::Evaluate;
            statement->args.emplace_back();
            return ParseExpr(&statement->args.back()) && ExpectEnd();
        }
        // Catches an assignment written with the sign of other languages. "expect" is left out so
        // that its own parser can explain what is missing before the sign.
        if (second.kind == Token::Op && (second.text == "=" || second.text == "==") &&
            first.text != "expect") {
            pos_ = 2;
            Expr value;
            // The suggestion repeats the author's value: "x = 5" gets "x := 5". If more follows
            // the value, as in "x = 5 6", it shows "..." instead.
            const std::string rest =
                ParseExpr(&value) && Peek().kind == Token::End ? FormatExpr(value) : "...";
            return Fail(second, "\"" + second.text + "\" does not assign; write " + first.text +
                                    " := " + rest + " (to compare, write expect " + first.text +
                                    " = ...)");
        }
        pos_ = 1;
        if (first.text == "expect")
            return ParseExpect(statement);
        if (IsHandlerWord(first.text))
            return ParseHandler(statement);
        if (const CommandForm* form = FindCommand(first.text))
            return ParseCommand(*form, statement);
        // These three are parsed apart from the table, so they are added by hand to be offered for
        // a misspelt command.
        std::vector<std::string> commands = {"expect", "when", "once"};
        for (const CommandForm& form : kCommands)
            commands.push_back(form.name);
        std::string message = "unknown command \"" + first.text + "\"";
        const std::vector<std::string> similar = SimilarNames(first.text, commands);
        if (!similar.empty())
            message += DidYouMean(similar);
        else if (second.kind == Token::End)
            message += "; to call a function, write " + first.text + "()";
        else
            message +=
                " (a statement is a command such as print or expect, NAME := VALUE, or a "
                "call NAME(...))";
        return Fail(first, message);
    }

    const ParseError& error() const { return error_; }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    bool IsOp(const char* op) const { return Peek().kind == Token::Op && Peek().text == op; }

    // Keeps the first error only, since later ones come from callers further out and know less
    // about the cause. It returns false so that a caller can report and leave in one statement.
    bool Fail(const Token& at, const std::string& message) {
        if (error_.message.empty())
            error_ = {at.line, at.column, message};
        return false;
    }

    bool ExpectEnd() {
        return Peek().kind == Token::End ||
               Fail(Peek(), "unexpected " + Describe(Peek()) + " after the statement");
    }

    // Explains a number with letters after it. Letters that are no known unit make it malformed;
    // for a known unit the message says what to write instead.
    bool FailUnit(const Token& token) {
        const std::string digits = token.text.substr(0, token.text.size() - token.unit.size());
        const long unit = UnitMilliseconds(token.unit);
        if (!unit)
            return Fail(token, "malformed number \"" + token.text + "\"");
        std::string message = "a number takes no unit (\"" + token.text + "\")";
        // Converts the number to what the command counts, if that comes out whole. "wait 2s" is 2
        // * 1000 / 1, so it suggests "wait 2000"; "timeout 1min" is 60000 / 1000, so "timeout 60".
        // "timeout 2500ms" leaves a remainder and gets the general message, as does a unit of no
        // time such as px.
        if (form_ && form_->unitMilliseconds && unit > 0 &&
            (token.number * unit) % form_->unitMilliseconds == 0)
            return Fail(token, message + ": " + form_->name + " counts " +
                                   (form_->unitMilliseconds == 1 ? "milliseconds" : "seconds") +
                                   ", write " + form_->name + " " +
                                   std::to_string(token.number * unit / form_->unitMilliseconds));
        return Fail(token, message + "; write " + digits);
    }

    // Reads one value: a number, a string, a variable, or a call whose arguments are read by the
    // same method, so calls may be nested. There are no arithmetic operators. On success the
    // position is just after the value.
    bool ParseExpr(Expr* expr) {
        const Token token = Peek();
        expr->line = token.line;
        expr->column = token.column;
        // The End token stays where it is, so that callers can still look at it after a failure.
        if (token.kind != Token::End)
            ++pos_;
        switch (token.kind) {
        case Token::Number:
            if (!token.unit.empty())
                return FailUnit(token);
            expr->kind = Expr::Number;
            expr->number = token.number;
            return true;
        case Token::String:
            expr->kind = Expr::String;
            expr->text = token.text;
            return true;
        case Token::Ident: {
            expr->text = token.text;
            expr->kind = Expr::Variable;
            // A name is a call only if a bracket comes next.
            if (!IsOp("("))
                return true;
            const Token open = Peek();
            // The error is placed where the text ends, so the message itself tells where the
            // bracket was opened.
            const std::string unclosed = "missing \")\": the call of " + token.text + " at " +
                                         std::to_string(open.line) + ":" +
                                         std::to_string(open.column) + " is not closed";
            expr->kind = Expr::Call;
            ++pos_;
            if (IsOp(")")) {
                ++pos_;
                return true;
            }
            // Each round reads one argument and then a comma or the closing bracket. After a comma
            // another value must come, so "f(1,)" is an error, while "f()" was accepted above.
            // Running out of tokens in either place reports the open bracket rather than a missing
            // value.
            for (;;) {
                if (Peek().kind == Token::End)
                    return Fail(Peek(), unclosed);
                expr->args.emplace_back();
                if (!ParseExpr(&expr->args.back()))
                    return false;
                if (IsOp(")")) {
                    ++pos_;
                    return true;
                }
                if (Peek().kind == Token::End)
                    return Fail(Peek(), unclosed);
                if (!IsOp(","))
                    return Fail(Peek(), "expected \",\" or \")\" in the call of " + token.text +
                                            ", found " + Describe(Peek()));
                ++pos_;
            }
        }
        default:
            return Fail(token, "expected a number, a string or a name, found " + Describe(token));
        }
    }

    bool ParseExpect(Statement* statement) {
        statement->command = Command::Expect;
        // "unset" is a test only when another name follows. "expect unset = 3" compares a variable
        // called unset.
        if (Peek().kind == Token::Ident && Peek().text == kUnsetTest &&
            tokens_[pos_ + 1].kind == Token::Ident) {
            statement->op = kUnsetTest;
            ++pos_;
            statement->args.emplace_back();
            ParseExpr(&statement->args.back());
            return Peek().kind == Token::End ||
                   Fail(Peek(),
                        "expect unset takes one name and nothing after it: expect unset "
                        "NAME");
        }
        statement->args.resize(2);
        if (!ParseExpr(&statement->args[0]))
            return false;
        static const char* const comparisons[] = {"=", "<>", "<", "<=", ">", ">="};
        // IsOp compares the whole token, so "<" does not match "<=" and the order of the list does
        // not matter.
        for (const char* op : comparisons) {
            if (IsOp(op))
                statement->op = op;
        }
        if (statement->op.empty()) {
            // What other languages write: say what to write here instead.
            static const std::pair<const char*, const char*> others[] = {
                {"==", "="}, {"!=", "<>"}, {":=", "="}};
            for (const auto& other : others) {
                if (!IsOp(other.first))
                    continue;
                // Kept for the message, which points at the sign, while the right side is read for
                // the suggestion: "expect x == 5" gets "expect x = 5".
                const Token op = Peek();
                ++pos_;
                Expr right;
                const std::string rest =
                    ParseExpr(&right) && Peek().kind == Token::End ? FormatExpr(right) : "...";
                return Fail(op, "\"" + op.text + "\" is no comparison here; write expect " +
                                    FormatExpr(statement->args[0]) + " " + other.second + " " +
                                    rest);
            }
            return Fail(Peek(), "expect needs a comparison (= <> < <= > >=), found " +
                                    Describe(Peek()) +
                                    "; to check that nothing assigned a name, write expect unset "
                                    "NAME");
        }
        ++pos_;
        return ParseExpr(&statement->args[1]) && ExpectEnd();
    }

    // when NAME: STATEMENT, once NAME: STATEMENT, when NAME: nothing.
    bool ParseHandler(Statement* statement) {
        // The variable's name goes into word and the keyword into op, which is what tells when
        // from once, as both have the command When. The statement to run becomes the only element
        // of body; for "nothing" body stays empty.
        const std::string keyword = tokens_[0].text;
        const std::string usage = keyword + " NAME: STATEMENT";
        statement->command = Command::When;
        statement->op = keyword;
        if (Peek().kind != Token::Ident)
            return Fail(Peek(), keyword + " needs the name of a variable an extension assigns, found " +
                                    Describe(Peek()) + "; write " + usage);
        statement->word = Peek().text;
        ++pos_;
        if (!IsOp(":"))
            return Fail(Peek(), "expected \":\" after " + keyword + " " + statement->word + ", found " +
                                    Describe(Peek()) + "; write " + usage);
        ++pos_;
        if (Peek().kind == Token::End)
            return Fail(Peek(), keyword + " " + statement->word +
                                    ": needs the statement to run (or nothing, to run none)");
        // Only a lone "nothing" means no statement; "nothing := 1" is still an assignment to a
        // variable of that name.
        if (Peek().kind == Token::Ident && Peek().text == "nothing" &&
            tokens_[pos_ + 1].kind == Token::End)
            return true;
        // The rest of the line, End token included, is a full statement, so a second parser reads
        // it from its own position 0. The tokens keep their places in the script, so its errors
        // can be taken over unchanged.
        StatementParser inner(std::vector<Token>(tokens_.begin() + pos_, tokens_.end()));
        Statement body;
        if (!inner.Parse(&body)) {
            error_ = inner.error();
            return false;
        }
        // This also refuses a handler within a handler, as When is not among the allowed commands.
        // The position has not moved, so the error points at the start of the inner statement.
        if (!RunsInHandler(body.command))
            return Fail(Peek(), "a handler runs a call, an assignment, expect or print, not \"" +
                                    Peek().text + "\"");
        statement->body.push_back(body);
        return true;
    }

    // Reads an optional or required mode word, then the arguments, and checks their number last,
    // so that a mistake within an argument is reported before a wrong count.
    bool ParseCommand(const CommandForm& form, Statement* statement) {
        form_ = &form;
        statement->command = form.command;
        // A name that is not one of the mode words is left for the argument loop: in "move x, 5" x
        // is a variable.
        if (form.words && Peek().kind == Token::Ident && WordIn(Peek().text, form.words)) {
            statement->word = Peek().text;
            ++pos_;
        } else if (form.wordRequired) {
            std::string words = form.words;
            for (char& c : words)
                c = c == '|' ? ' ' : c;
            return Fail(Peek(), std::string(form.name) + " needs one of: " + words);
        }
        while (Peek().kind != Token::End) {
            // From the second argument on a comma must come first. A comma at the end of the line
            // fails in ParseExpr, which finds no value after it.
            if (!statement->args.empty()) {
                if (!IsOp(","))
                    return Fail(Peek(), "expected \",\" between the arguments of " +
                                            std::string(form.name) + ", found " + Describe(Peek()) +
                                            "; write " + form.usage);
                ++pos_;
            }
            statement->args.emplace_back();
            if (!ParseExpr(&statement->args.back()))
                return false;
        }
        const int count = static_cast<int>(statement->args.size());
        // "move char 7" has one argument although the table asks for two, so it is checked before
        // the general count.
        if (statement->word == kCharWord) {
            return count == 1 ||
                   Fail(tokens_[0], std::string(form.name) + " char takes 1 argument, found " +
                                        std::to_string(count) + "; write " + form.name +
                                        " char N");
        }
        if (statement->word == "default")
            return count == 0 || Fail(tokens_[0], std::string(form.name) +
                                                      " default takes no arguments, found " +
                                                      std::to_string(count));
        // Words the expected count from the table: place gives "2 to 4", print gives "1 or more"
        // and wait gives "1".
        if (count < form.minArgs || count > form.maxArgs) {
            std::string wanted = std::to_string(form.minArgs);
            if (form.maxArgs != form.minArgs)
                wanted += form.maxArgs > 8 ? " or more" : " to " + std::to_string(form.maxArgs);
            return Fail(tokens_[0], std::string(form.name) + " takes " + wanted + " argument" +
                                        (form.maxArgs == 1 ? "" : "s") + ", found " +
                                        std::to_string(count) + "; write " + form.usage);
        }
        return true;
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    // The command being read, for the advice about units. It is null in assignments, plain calls
    // and expect, where no unit can be converted.
    const CommandForm* form_ = nullptr;
    ParseError error_;
};

// Above 0 while a call is still open. Brackets inside strings do not count, as they are part of a
// string token. Surplus closing brackets make it negative, which does not ask for more lines.
int OpenBrackets(const std::vector<Token>& tokens) {
    int depth = 0;
    for (const Token& token : tokens) {
        if (token.kind == Token::Op && token.text == "(")
            ++depth;
        else if (token.kind == Token::Op && token.text == ")")
            --depth;
    }
    return depth;
}

// A line that begins a statement of its own (NAME := ..., or a command) is not the rest of a
// call left open above: the bracket was forgotten, and the error belongs there.
bool BeginsStatement(const std::vector<Token>& tokens) {
    // Reads tokens[0] at once, so the list must not be empty.
    if (tokens[0].kind != Token::Ident)
        return false;
    // "mark" is the only command that is complete as a single word. Any other lone name is taken
    // as an argument of the open call.
    if (tokens.size() == 1)
        return tokens[0].text == "mark";
    const Token& second = tokens[1];
    if (second.kind == Token::Op && second.text == ":=")
        return true;
    const bool command =
        tokens[0].text == "expect" || IsHandlerWord(tokens[0].text) || FindCommand(tokens[0].text);
    // A command's name followed by a bracket or comma is a function or variable used as an
    // argument, as in a line "wait, 3)".
    return command && !(second.kind == Token::Op &&
                        (second.text == "(" || second.text == "," || second.text == ")"));
}

}  // namespace

// ParseHandler refuses other commands, so a new one has to be added here, and to the message
// there, before a handler may run it.
bool RunsInHandler(Command command) {
    return command == Command::Evaluate || command == Command::Assign ||
           command == Command::Expect || command == Command::Print;
}

// Commands that are not in the table, namely assignments, calls, expect and handlers, get the
// empty string and not null.
const char* CommandArgKinds(Command command) {
    for (const CommandForm& form : kCommands) {
        if (form.command == command)
            return form.kinds;
    }
    return "";
}

// Goes through the whole text even after errors, so both lists of the result may be filled. A
// statement with an error is left out of the statements.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript script;
    std::vector<std::string> lines;
    // Editors on Windows may begin a file with a UTF-8 byte order mark.
    for (size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; start <= text.size();) {
        // The last line need not end with a line break. Text that does end with one yields a final
        // empty line, which is skipped later as blank.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Tokens of line `index`; false after recording its error.
    auto tokenize = [&](size_t index, std::vector<Token>* tokens) {
        std::string error;
        int column = 1;
        if (Tokenize(lines[index], static_cast<int>(index) + 1, tokens, &column, &error))
            return true;
        script.errors.push_back({static_cast<int>(index) + 1, column, error});
        return false;
    };
    for (size_t index = 0; index < lines.size();) {
        std::vector<Token> tokens;
        // The index moves on here in either case, so a line with an error is not read again.
        if (!tokenize(index++, &tokens) || tokens.empty())
            continue;  // an error, or a blank or comment line
        // The last line that gave tokens. Blank and comment lines within an open call do not move
        // it, so an error at the end points at real text.
        size_t last = index - 1;
        // A statement goes on over the next lines while a bracket is open.
        bool broken = false;
        while (OpenBrackets(tokens) > 0 && index < lines.size()) {
            std::vector<Token> more;
            if (!tokenize(index, &more)) {
                // The rest of the call cannot be known, so the whole statement is dropped with the
                // tokenizer's error alone, and reading goes on below this line.
                broken = true;
                ++index;
                break;
            }
            // The index is not moved, so this line is read again as a statement of its own. With
            // "x := f(1," above "print 2", the missing bracket is reported on the first line and
            // the print still parses.
            if (!more.empty() && BeginsStatement(more))
                break;
            tokens.insert(tokens.end(), more.begin(), more.end());
            if (!more.empty())
                last = index;
            ++index;
        }
        if (broken)
            continue;
        Token end;
        // The end token lies just past the last character, so that "end of line" errors have a
        // place.
        end.line = static_cast<int>(last) + 1;
        end.column = static_cast<int>(lines[last].size()) + 1;
        // In files with Windows line ends the carriage return is still part of the line. "mark"
        // with one has 5 characters, and the end is column 5, not 6.
        if (!lines[last].empty() && lines[last].back() == '\r')
            --end.column;
        tokens.push_back(end);
        Statement statement;
        StatementParser parser(tokens);
        if (parser.Parse(&statement))
            script.statements.push_back(statement);
        else
            script.errors.push_back(parser.error());
    }
    return script;
}

// Writes the text as a quoted literal, with backslash escapes for quotes, backslashes, line breaks
// and tabs. Other bytes pass unchanged, so UTF-8 text stays readable.
std::string QuoteString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Writes a value as script text, with nested calls done by recursion and a comma and a space
// between arguments however the author spaced them: f(1,"a") comes out as f(1, "a").
std::string FormatExpr(const Expr& expr) {
    switch (expr.kind) {
    case Expr::Number: return std::to_string(expr.number);
    case Expr::String: return QuoteString(expr.text);
    case Expr::Variable: return expr.text;
    case Expr::Call: break;
    }
    std::string out = expr.text + "(";
    for (size_t i = 0; i < expr.args.size(); ++i)
        out += (i ? ", " : "") + FormatExpr(expr.args[i]);
    return out + ")";
}
