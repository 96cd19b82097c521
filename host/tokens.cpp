/*
 * Turns one line of script text into tokens: names, numbers, strings and operators. Tokenize walks
 * the line from left to right, skips blanks, stops at a -- comment and hands numbers and strings
 * to ReadNumber and ReadString, which move the position past what they took. The first error ends
 * the line with a message and a column, while the tokens read before it stay in the caller's
 * vector. A unit stuck to a number is kept in the token and not refused here.
 */
#include "host/tokens.h"

#include <cctype>
#include <cstring>

namespace {

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

// The dot makes Tutorial.count a single name, though a name cannot begin with one.
bool IsIdentChar(char c) {
    return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

// text keeps the whole spelling, so 1s gives the number 1, the unit s and the text 1s.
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
        // isxdigit lets a to f through in a decimal number too, so 12ab stops here with the value
        // 12 and leaves ab as the unit.
        if (digit >= base)
            break;
        value = value * base + digit;
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and cannot overflow 64 bits.
        if (value > 0xFFFFFFFFull) {
            *error = "number out of range: " + line.substr(*at, i + 1 - *at) +
                     " (numbers are 32 bits: -2147483648 to 4294967295)";
            return false;
        }
    }
    size_t end = i;
    while (end < line.size() && IsIdentChar(line[end]))
        ++end;
    // Reached by 0x with no hex digit behind it.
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

// On success *at moves past the closing quote. An unknown escape moves it to the backslash, and an
// unterminated string leaves it on the opening quote, which is how Tokenize picks the column to
// report.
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

}  // namespace

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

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
        // Without this a comment would end as an unexpected '-', since a dash is otherwise read
        // only as the sign of a digit right after it.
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
                ":=", "<>", "<=", ">=", "==", "!=", "(", ")", ",", "=", "<", ">", ":"};
            // The first match wins, so the two-character operators must stand before their
            // one-character beginnings: with < first, <= would be read as < and =.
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
