// The words of one line of a course script: names, numbers, strings and operators. No
// Windows here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Token {
    enum Kind { Ident, Number, String, Op, End };
    Kind kind = End;
    std::string text;  // the name, the string, the operator, or a number as written
    std::int64_t number = 0;
    std::string unit;  // letters written right after a number ("1s")
    int line = 0, column = 0;
};

// Splits one line into tokens; a "--" outside a string ends the line. On an error `*column`
// is where it is.
bool Tokenize(const std::string& line, int number, std::vector<Token>* tokens, int* column,
              std::string* error);

std::string Lower(std::string text);
