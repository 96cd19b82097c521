// The passages the benchmarks use: words with blanks and line ends, split into equal blocks,
// each with one stretch of every kind and an arrow (black in even blocks, yellow in odd ones).
#pragma once

#include <string>

inline std::string BenchPassage(size_t bytes, int blocks) {
    static const char* const words[] = {"the", "birds", "saw", "river", "morning", "a",
                                        "quietly", "over", "distant", "hills", "and", "ran"};
    std::string text;
    text.reserve(bytes + 256);
    unsigned n = 0;
    auto word = [&] {
        text += words[(n * 7 + n / 13) % 12];
        text += ++n % 12 ? " " : "\r\n";
    };
    for (int b = 0; b < blocks; ++b) {
        const size_t blockEnd = bytes * (b + 1) / blocks;
        word();
        text += "|";
        word();
        text += "answer|";
        text += " ]##] ";
        text += "{";
        word();
        text += "{ }";
        word();
        text += "} [";
        word();
        text += "[ ";
        text += b % 2 ? "^7" : "^6";
        while (text.size() + 8 < blockEnd)
            word();
        text += "\r\n";
    }
    return text;
}
