#include "host/script.h"

#include <algorithm>
#include <cctype>
#include <cstring>

const char* const kUnsetTest = "unset";
const char* const kCharWord = "char";

namespace {

struct Token {
    enum Kind { Ident, Number, String, Op, End };
    Kind kind = End;
    std::string text;  // the name, the string, the operator, or a number as written
    std::int64_t number = 0;
    std::string unit;  // letters written right after a number ("1s")
    int line = 0, column = 0;
};

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c) {
    return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ReadNumber(const std::string& line, size_t* at, Token* token, std::string* error) {
    size_t i = *at;
    const bool negative = line[i] == '-';
    if (negative)
        ++i;
    int base = 10;
    if (line.compare(i, 2, "0x") == 0 || line.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    const size_t digits = i;
    std::uint64_t value = 0;
    for (; i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        const int digit = c <= '9' ? c - '0' : c - 'a' + 10;
        if (digit >= base)
            break;
        value = value * base + digit;
        if (value > 0xFFFFFFFFull) {
            *error = "number out of range: " + line.substr(*at, i + 1 - *at) +
                     " (numbers are 32 bits: -2147483648 to 4294967295)";
            return false;
        }
    }
    size_t end = i;
    while (end < line.size() && IsIdentChar(line[end]))
        ++end;
    if (i == digits) {
        *error = "malformed number \"" + line.substr(*at, end - *at) + "\"";
        return false;
    }
    token->kind = Token::Number;
    token->number = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    token->text = line.substr(*at, end - *at);
    token->unit = line.substr(i, end - i);
    *at = end;
    return true;
}

bool ReadString(const std::string& line, size_t* at, Token* token, std::string* error) {
    std::string text;
    for (size_t i = *at + 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            token->kind = Token::String;
            token->text = text;
            *at = i + 1;
            return true;
        }
        if (c == '\\') {
            if (++i == line.size())
                break;
            switch (line[i]) {
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case '"': c = '"'; break;
            case '\\': c = '\\'; break;
            default:
                *at = i - 1;
                *error = std::string("unknown escape \\") + line[i] +
                         " in string (escapes are \\\" \\\\ \\n \\r \\t)";
                return false;
            }
        }
        text += c;
    }
    *error = "unterminated string: end it with \" on the same line";
    return false;
}

// Splits one line into tokens; a "--" outside a string ends the line. On an error `*column`
// is where it is.
bool Tokenize(const std::string& line, int number, std::vector<Token>* tokens, int* column,
              std::string* error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        Token token;
        token.line = number;
        token.column = static_cast<int>(i) + 1;
        *column = token.column;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '-' && next == '-')
            break;
        if (IsIdentStart(c)) {
            size_t end = i;
            while (end < line.size() && IsIdentChar(line[end]))
                ++end;
            token.kind = Token::Ident;
            token.text = line.substr(i, end - i);
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && std::isdigit(static_cast<unsigned char>(next)))) {
            if (!ReadNumber(line, &i, &token, error))
                return false;
        } else if (c == '"') {
            size_t at = i;
            if (!ReadString(line, &at, &token, error)) {
                if (at != i)
                    *column = static_cast<int>(at) + 1;
                return false;
            }
            i = at;
        } else {
            // "==" and "!=" are no operators here; they are read so as to say what to write.
            static const char* const ops[] = {
                ":=", "<>", "<=", ">=", "==", "!=", "(", ")", ",", "=", "<", ">"};
            for (const char* op : ops) {
                if (line.compare(i, std::strlen(op), op) == 0) {
                    token.kind = Token::Op;
                    token.text = op;
                    break;
                }
            }
            if (token.kind != Token::Op) {
                *error = std::string("unexpected character '") + c + "'";
                if (c == '\'')
                    *error += ": strings go in double quotes";
                return false;
            }
            i += token.text.size();
        }
        tokens->push_back(token);
    }
    return true;
}

struct CommandForm {
    const char* name;
    Command command;
    const char* words;  // mode words, "|"-separated; null when the command takes none
    bool wordRequired;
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
};

const CommandForm* FindCommand(const std::string& name) {
    for (const CommandForm& form : kCommands) {
        if (name == form.name)
            return &form;
    }
    return nullptr;
}

bool WordIn(const std::string& word, const char* words) {
    const std::string list = std::string("|") + words + "|";
    return list.find("|" + word + "|") != std::string::npos;
}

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
    static const std::pair<const char*, long> units[] = {
        {"ms", 1},        {"msec", 1},       {"s", 1000},    {"sec", 1000}, {"secs", 1000},
        {"second", 1000}, {"seconds", 1000}, {"min", 60000}, {"px", -1},    {"pt", -1}};
    for (const auto& u : units) {
        if (Lower(unit) == u.first)
            return u.second;
    }
    return 0;
}

class StatementParser {
public:
    explicit StatementParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool Parse(Statement* statement) {
        const Token& first = Peek();
        statement->line = first.line;
        statement->column = first.column;
        if (first.kind != Token::Ident)
            return Fail(first, "a statement begins with a name, not " + Describe(first));
        const Token& second = tokens_[1];
        if (second.kind == Token::Op && second.text == ":=") {
            statement->command = Command::Assign;
            statement->word = first.text;
            pos_ = 2;
            statement->args.emplace_back();
            return ParseExpr(&statement->args.back()) && ExpectEnd();
        }
        if (second.kind == Token::Op && second.text == "(") {
            statement->command = Command::Evaluate;
            statement->args.emplace_back();
            return ParseExpr(&statement->args.back()) && ExpectEnd();
        }
        if (second.kind == Token::Op && (second.text == "=" || second.text == "==") &&
            first.text != "expect") {
            pos_ = 2;
            Expr value;
            const std::string rest =
                ParseExpr(&value) && Peek().kind == Token::End ? FormatExpr(value) : "...";
            return Fail(second, "\"" + second.text + "\" does not assign; write " + first.text +
                                    " := " + rest + " (to compare, write expect " + first.text +
                                    " = ...)");
        }
        pos_ = 1;
        if (first.text == "expect")
            return ParseExpect(statement);
        if (const CommandForm* form = FindCommand(first.text))
            return ParseCommand(*form, statement);
        std::vector<std::string> commands = {"expect"};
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

    bool Fail(const Token& at, const std::string& message) {
        if (error_.message.empty())
            error_ = {at.line, at.column, message};
        return false;
    }

    bool ExpectEnd() {
        return Peek().kind == Token::End ||
               Fail(Peek(), "unexpected " + Describe(Peek()) + " after the statement");
    }

    bool FailUnit(const Token& token) {
        const std::string digits = token.text.substr(0, token.text.size() - token.unit.size());
        const long unit = UnitMilliseconds(token.unit);
        if (!unit)
            return Fail(token, "malformed number \"" + token.text + "\"");
        std::string message = "a number takes no unit (\"" + token.text + "\")";
        if (form_ && form_->unitMilliseconds && unit > 0 &&
            (token.number * unit) % form_->unitMilliseconds == 0)
            return Fail(token, message + ": " + form_->name + " counts " +
                                   (form_->unitMilliseconds == 1 ? "milliseconds" : "seconds") +
                                   ", write " + form_->name + " " +
                                   std::to_string(token.number * unit / form_->unitMilliseconds));
        return Fail(token, message + "; write " + digits);
    }

    bool ParseExpr(Expr* expr) {
        const Token token = Peek();
        expr->line = token.line;
        expr->column = token.column;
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
            if (!IsOp("("))
                return true;
            const Token open = Peek();
            const std::string unclosed = "missing \")\": the call of " + token.text + " at " +
                                         std::to_string(open.line) + ":" +
                                         std::to_string(open.column) + " is not closed";
            expr->kind = Expr::Call;
            ++pos_;
            if (IsOp(")")) {
                ++pos_;
                return true;
            }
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

    bool ParseCommand(const CommandForm& form, Statement* statement) {
        form_ = &form;
        statement->command = form.command;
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
        if (statement->word == kCharWord) {
            return count == 1 ||
                   Fail(tokens_[0], std::string(form.name) + " char takes 1 argument, found " +
                                        std::to_string(count) + "; write " + form.name +
                                        " char N");
        }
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
    const CommandForm* form_ = nullptr;
    ParseError error_;
};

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
    if (tokens[0].kind != Token::Ident)
        return false;
    if (tokens.size() == 1)
        return tokens[0].text == "mark";
    const Token& second = tokens[1];
    if (second.kind == Token::Op && second.text == ":=")
        return true;
    const bool command = tokens[0].text == "expect" || FindCommand(tokens[0].text);
    return command && !(second.kind == Token::Op &&
                        (second.text == "(" || second.text == "," || second.text == ")"));
}

}  // namespace

const char* CommandArgKinds(Command command) {
    for (const CommandForm& form : kCommands) {
        if (form.command == command)
            return form.kinds;
    }
    return "";
}

ParsedScript ParseScript(const std::string& text) {
    ParsedScript script;
    std::vector<std::string> lines;
    // Editors on Windows may begin a file with a UTF-8 byte order mark.
    for (size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; start <= text.size();) {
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
        if (!tokenize(index++, &tokens) || tokens.empty())
            continue;  // an error, or a blank or comment line
        size_t last = index - 1;
        // A statement goes on over the next lines while a bracket is open.
        bool broken = false;
        while (OpenBrackets(tokens) > 0 && index < lines.size()) {
            std::vector<Token> more;
            if (!tokenize(index, &more)) {
                broken = true;
                ++index;
                break;
            }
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
        end.line = static_cast<int>(last) + 1;
        end.column = static_cast<int>(lines[last].size()) + 1;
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

namespace {

// Edits (insert, delete, change, swap of neighbours) between two names, case ignored.
size_t Distance(const std::string& a, const std::string& b) {
    const std::string x = Lower(a), y = Lower(b);
    std::vector<std::vector<size_t>> d(x.size() + 1, std::vector<size_t>(y.size() + 1));
    for (size_t i = 0; i <= x.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= y.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        for (size_t j = 1; j <= y.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[x.size()][y.size()];
}

}  // namespace

std::vector<std::string> SimilarNames(const std::string& name,
                                      const std::vector<std::string>& candidates) {
    // Short names are a letter apart from too much to guess at.
    const size_t allowed = name.size() <= 3 ? 0 : name.size() <= 6 ? 1 : 2;
    std::vector<std::pair<size_t, std::string>> found;
    for (const std::string& candidate : candidates) {
        const size_t distance = Distance(name, candidate);
        if (candidate != name && distance <= allowed &&
            std::find_if(found.begin(), found.end(),
                         [&](const auto& f) { return f.second == candidate; }) == found.end())
            found.push_back({distance, candidate});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (size_t i = 0; i < found.size() && i < 3; ++i)
        names.push_back(found[i].second);
    return names;
}

std::string DidYouMean(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "; did you mean " : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out.empty() ? out : out + "?";
}
