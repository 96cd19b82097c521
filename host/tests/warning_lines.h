// The checker's warnings as the tests compare them: "LINE:COLUMN: message", the message cut
// to its first `length` characters where a test looks only at its start.
#pragma once

#include <string>
#include <vector>

#include "host/passage_check.h"

inline std::vector<std::string> WarningLines(const std::vector<CheckWarning>& warnings,
                                             std::size_t length = std::string::npos) {
    std::vector<std::string> out;
    for (const CheckWarning& w : warnings)
        out.push_back(std::to_string(w.place.line) + ":" + std::to_string(w.place.column) + ": " +
                      w.message.substr(0, length));
    return out;
}
