#include "host/script.h"

#include <cctype>
#include <cstring>

namespace {

struct Token {
    enum Kind { Ident, Number, String, Op, End };
    Kind kind = End;
    std::string text;
    std::int64_t number = 0;
};

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c) {
    return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.';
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
            *error = "number out of range: " + line.substr(*at, i + 1 - *at);
            return false;
        }
    }
    if (i == digits || (i < line.size() && IsIdentChar(line[i]))) {
        *error = "malformed number";
        return false;
    }
    token->kind = Token::Number;
    token->number = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    *at = i;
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
                *error = std::string("unknown escape \\") + line[i] + " in string";
                return false;
            }
        }
        text += c;
    }
    *error = "unterminated string";
    return false;
}

// Splits one line into tokens; a "--" outside a string ends the line.
bool Tokenize(const std::string& line, std::vector<Token>* tokens, std::string* error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        Token token;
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
            if (!ReadString(line, &i, &token, error))
                return false;
        } else {
            static const char* const ops[] = {":=", "<>", "<=", ">=", "(", ")", ",", "=", "<", ">"};
            for (const char* op : ops) {
                if (line.compare(i, std::strlen(op), op) == 0) {
                    token.kind = Token::Op;
                    token.text = op;
                    break;
                }
            }
            if (token.kind != Token::Op) {
                *error = std::string("unexpected character '") + c + "'";
                return false;
            }
            i += token.text.size();
        }
        tokens->push_back(token);
    }
    tokens->push_back(Token());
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
};

const CommandForm kCommands[] = {
    {"load", Command::Load, "module", false, 1, 1, "S"},
    {"print", Command::Print, nullptr, false, 1, 64, ""},
    {"mark", Command::Mark, nullptr, false, 0, 0, ""},
    {"wait", Command::Wait, nullptr, false, 1, 1, "N"},
    {"move", Command::Move, nullptr, false, 2, 2, "NN"},
    {"click", Command::Click, nullptr, false, 2, 2, "NN"},
    {"doubleclick", Command::DoubleClick, nullptr, false, 2, 2, "NN"},
    {"rightclick", Command::RightClick, nullptr, false, 2, 2, "NN"},
    {"press", Command::Press, nullptr, false, 1, 1, "S"},
    {"release", Command::Release, nullptr, false, 1, 1, "S"},
    {"key", Command::Key, nullptr, false, 1, 1, "S"},
    {"type", Command::Type, nullptr, false, 1, 1, "S"},
    {"scroll", Command::Scroll, nullptr, false, 3, 3, "NNN"},
    {"wheel", Command::Wheel, nullptr, false, 3, 3, "NNN"},
    {"activate", Command::Activate, "host|other", true, 0, 0, ""},
    {"place", Command::Place, nullptr, false, 2, 4, "NNNN"},
    {"screenshot", Command::Screenshot, "screen", false, 1, 1, "S"},
    {"tutorial", Command::Tutorial, "open|close", true, 0, 0, ""},
    {"window", Command::Window, nullptr, false, 2, 2, "VS"},
    {"show", Command::Show, nullptr, false, 1, 64, ""},
    {"timeout", Command::Timeout, nullptr, false, 1, 1, "N"},
};

bool WordIn(const std::string& word, const char* words) {
    const std::string list = std::string("|") + words + "|";
    return list.find("|" + word + "|") != std::string::npos;
}

std::string Describe(const Token& token) {
    switch (token.kind) {
    case Token::End: return "end of line";
    case Token::Number: return std::to_string(token.number);
    case Token::String: return QuoteString(token.text);
    default: return "\"" + token.text + "\"";
    }
}

class LineParser {
public:
    explicit LineParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool Parse(Statement* statement) {
        const Token& first = Peek();
        if (first.kind != Token::Ident)
            return Fail("a statement begins with a name, not " + Describe(first));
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
        pos_ = 1;
        if (first.text == "expect")
            return ParseExpect(statement);
        for (const CommandForm& form : kCommands) {
            if (first.text == form.name)
                return ParseCommand(form, statement);
        }
        return Fail("unknown command \"" + first.text + "\"");
    }

    const std::string& error() const { return error_; }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    bool IsOp(const char* op) const { return Peek().kind == Token::Op && Peek().text == op; }

    bool Fail(const std::string& message) {
        error_ = message;
        return false;
    }

    bool ExpectEnd() {
        return Peek().kind == Token::End ||
               Fail("unexpected " + Describe(Peek()) + " after the statement");
    }

    bool ParseExpr(Expr* expr) {
        const Token token = Peek();
        ++pos_;
        switch (token.kind) {
        case Token::Number:
            expr->kind = Expr::Number;
            expr->number = token.number;
            return true;
        case Token::String:
            expr->kind = Expr::String;
            expr->text = token.text;
            return true;
        case Token::Ident:
            expr->text = token.text;
            expr->kind = Expr::Variable;
            if (!IsOp("("))
                return true;
            expr->kind = Expr::Call;
            ++pos_;
            if (IsOp(")")) {
                ++pos_;
                return true;
            }
            for (;;) {
                expr->args.emplace_back();
                if (!ParseExpr(&expr->args.back()))
                    return false;
                if (IsOp(")")) {
                    ++pos_;
                    return true;
                }
                if (!IsOp(","))
                    return Fail("expected \",\" or \")\" in the call of " + token.text +
                                ", found " + Describe(Peek()));
                ++pos_;
            }
        default: return Fail("expected a number, a string or a name, found " + Describe(token));
        }
    }

    bool ParseExpect(Statement* statement) {
        statement->command = Command::Expect;
        statement->args.resize(2);
        if (!ParseExpr(&statement->args[0]))
            return false;
        static const char* const comparisons[] = {"=", "<>", "<", "<=", ">", ">="};
        for (const char* op : comparisons) {
            if (IsOp(op))
                statement->op = op;
        }
        if (statement->op.empty())
            return Fail("expect needs a comparison (= <> < <= > >=), found " + Describe(Peek()));
        ++pos_;
        return ParseExpr(&statement->args[1]) && ExpectEnd();
    }

    bool ParseCommand(const CommandForm& form, Statement* statement) {
        statement->command = form.command;
        if (form.words && Peek().kind == Token::Ident && WordIn(Peek().text, form.words)) {
            statement->word = Peek().text;
            ++pos_;
        } else if (form.wordRequired) {
            std::string words = form.words;
            for (char& c : words)
                c = c == '|' ? ' ' : c;
            return Fail(std::string(form.name) + " needs one of: " + words);
        }
        while (Peek().kind != Token::End) {
            if (!statement->args.empty()) {
                if (!IsOp(","))
                    return Fail("expected \",\" between the arguments of " +
                                std::string(form.name) + ", found " + Describe(Peek()));
                ++pos_;
            }
            statement->args.emplace_back();
            if (!ParseExpr(&statement->args.back()))
                return false;
        }
        const int count = static_cast<int>(statement->args.size());
        if (count < form.minArgs || count > form.maxArgs) {
            std::string wanted = std::to_string(form.minArgs);
            if (form.maxArgs != form.minArgs)
                wanted += form.maxArgs > 8 ? " or more" : " to " + std::to_string(form.maxArgs);
            return Fail(std::string(form.name) + " takes " + wanted + " argument" +
                        (form.maxArgs == 1 ? "" : "s") + ", found " + std::to_string(count));
        }
        return true;
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    std::string error_;
};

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
    // Editors on Windows may begin a file with a UTF-8 byte order mark.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (int line = 1; start <= text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string content = text.substr(start, end - start);
        start = end + 1;
        std::vector<Token> tokens;
        std::string error;
        if (!Tokenize(content, &tokens, &error)) {
            script.errorLine = line;
            script.error = error;
            return script;
        }
        if (tokens.size() == 1)
            continue;  // blank or comment
        Statement statement;
        statement.line = line;
        LineParser parser(tokens);
        if (!parser.Parse(&statement)) {
            script.errorLine = line;
            script.error = parser.error();
            return script;
        }
        script.statements.push_back(statement);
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
