/*
 * Turns the key names of a script into virtual-key codes with their extended flag. A combination
 * is cut at each "+" and its parts are looked up one by one, in the order written. A lookup
 * lower-cases the name, then tries the table, a single letter or digit, and last the function
 * keys. Nothing is kept between calls.
 */
#include "host/keys.h"

#include <cctype>

namespace {

struct NamedKey {
    const char* name;
    unsigned short vk;
    bool extended;
};

// The arrow, page, Home, End, Insert and Delete keys of a keyboard are the separate,
// extended ones, as a person presses them.
const NamedKey kKeys[] = {
    {"backspace", 0x08, false}, {"back", 0x08, false},    {"tab", 0x09, false},
    {"return", 0x0D, false},    {"enter", 0x0D, false},   {"shift", 0x10, false},
    {"ctrl", 0x11, false},      {"control", 0x11, false}, {"alt", 0x12, false},
    {"escape", 0x1B, false},    {"esc", 0x1B, false},     {"space", 0x20, false},
    {"pageup", 0x21, true},     {"prior", 0x21, true},    {"pagedown", 0x22, true},
    {"next", 0x22, true},       {"end", 0x23, true},      {"home", 0x24, true},
    {"left", 0x25, true},       {"up", 0x26, true},       {"right", 0x27, true},
    {"down", 0x28, true},       {"insert", 0x2D, true},   {"delete", 0x2E, true},
    {"del", 0x2E, true},
};

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// `key` is written only on success. A lone "f" has one character, so it is taken as the letter
// before the function keys are tried.
bool LookUpKey(const std::string& name, KeyStroke* key) {
    const std::string lower = Lower(name);
    for (const NamedKey& named : kKeys) {
        if (lower == named.name) {
            *key = {named.vk, named.extended};
            return true;
        }
    }
    if (lower.size() == 1 && (std::isalnum(static_cast<unsigned char>(lower[0])))) {
        // Letters and digits: the key's code is the upper-case character.
        *key = {static_cast<unsigned short>(std::toupper(static_cast<unsigned char>(lower[0]))),
                false};
        return true;
    }
    if (lower.size() >= 2 && lower[0] == 'f') {
        int number = 0;
        // The test on `number` comes before the next digit is added, so it never passes 29 and a
        // long name cannot overflow it. "f12" goes 0, 1, 12; "f30" stops at its second digit
        // because 3 > 2; "f24" gets through and fails the range below.
        for (size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i])) || number > 2)
                return false;
            number = number * 10 + (lower[i] - '0');
        }
        if (number >= 1 && number <= 12) {
            *key = {static_cast<unsigned short>(0x70 + number - 1), false};
            return true;
        }
    }
    return false;
}

// An empty part is an unknown key, so "", "Ctrl+" and "Ctrl++" all fail. On failure `keys` still
// holds the parts before the bad one.
bool ParseKeyCombo(const std::string& text, std::vector<KeyStroke>* keys, std::string* error) {
    keys->clear();
    size_t start = 0;
    for (;;) {
        const size_t plus = text.find('+', start);
        const std::string part =
            text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        KeyStroke key;
        if (!LookUpKey(part, &key)) {
            *error = "unknown key \"" + part + "\"";
            return false;
        }
        keys->push_back(key);
        if (plus == std::string::npos)
            return true;
        start = plus + 1;
    }
}
