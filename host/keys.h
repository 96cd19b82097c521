// Key names of course scripts ("Return", "Ctrl+C", "PageDown") as virtual-key codes.
// No Windows here: the codes are the system's fixed numbers.
#pragma once

#include <string>
#include <vector>

struct KeyStroke {
    unsigned short vk;
    bool extended;  // sent with the extended-key flag (bit 24 of the key message's lParam)
};

// One key by name, case-insensitive; false when unknown.
bool LookUpKey(const std::string& name, KeyStroke* key);
// "Ctrl+Shift+Left": the keys in press order; false with a message naming the unknown part.
bool ParseKeyCombo(const std::string& text, std::vector<KeyStroke>* keys, std::string* error);
