// The lines of a check as the program prints them, one a line: what a failing case shows.
#pragma once

#include <string>
#include <vector>

#include "coursecheck/report.h"

inline std::string Lines(const std::vector<CheckLine>& lines) {
    std::string text;
    for (const CheckLine& line : lines)
        text += LineText(line) + "\n";
    return text;
}
