// A passage as the box shows it, stated as a string operation: each of "|]{}[" dropped, a "^"
// dropped with the character behind it, a "^" at the very end dropped. The markup walk is
// checked against it (fuzz/markup_fuzz.cpp), and the box model states the text with it.
#pragma once

#include <cstring>
#include <string>

inline std::string StrippedPassage(const std::string& passage) {
    std::string out;
    for (std::size_t i = 0; i < passage.size(); ++i) {
        const char c = passage[i];
        if (c == '^') {
            ++i;
            continue;
        }
        if (!std::strchr("|]{}[", c))
            out += c;
    }
    return out;
}
