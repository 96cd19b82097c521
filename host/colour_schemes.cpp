#include "host/colour_schemes.h"

namespace {

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16;
}

// Light text on black, or black on white with a strong selection, as the system's contrast
// schemes set the window's colours (HKCU\Control Panel\Colors: Window, WindowText, Hilight,
// HilightText).
const ColourScheme kSchemes[] = {
    {"default", true, 0, 0, 0, 0},
    {"black-on-white", false, Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(55, 0, 110),
     Rgb(255, 255, 255)},
    {"white-on-black", false, Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(26, 235, 255), Rgb(0, 0, 0)},
    {"yellow-on-black", false, Rgb(0, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 0, 0)},
};

}  // namespace

const ColourScheme* FindColourScheme(const std::string& name) {
    for (const ColourScheme& scheme : kSchemes)
        if (name == scheme.name)
            return &scheme;
    return nullptr;
}

std::string ColourSchemeNames() {
    std::string names;
    for (const ColourScheme& scheme : kSchemes)
        names += (names.empty() ? "" : ", ") + std::string(scheme.name);
    return names;
}

std::string UnknownColourScheme(const std::string& name) {
    return "no colour scheme \"" + name + "\" (the schemes: " + ColourSchemeNames() + ")";
}
