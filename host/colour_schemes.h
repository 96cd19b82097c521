// The colour schemes an examinee with low vision may use, by the names the runtime stand-in
// takes (`--colours NAME`, a script's `scheme "NAME"`): the window, its text and the selection
// colours as such a scheme sets them. No Windows here.
#pragma once

#include <cstdint>
#include <string>

struct ColourScheme {
    const char* name;
    bool keepsColours;  // "default": the colours the machine has, unchanged
    // As Windows stores colours, 0x00BBGGRR.
    std::uint32_t window, windowText, highlight, highlightText;
};

// Null for a name that is no scheme's.
const ColourScheme* FindColourScheme(const std::string& name);
// Every scheme's name, for messages: "default, black-on-white, white-on-black, yellow-on-black".
std::string ColourSchemeNames();
// What a run says of a name that is no scheme's.
std::string UnknownColourScheme(const std::string& name);
