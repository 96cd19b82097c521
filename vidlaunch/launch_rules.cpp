/*
 * Splits command lines with plain pointer scans that allocate nothing and stop at the NUL, and
 * tests a display mode against the wanted size and depth.
 */
#include "vidlaunch/launch_rules.h"

const char* ChildCommandLine(const char* commandLine) {
    if (!commandLine)
        return "";
    // Codes are compared unsigned: a name with characters above 127 is not cut short.
    auto code = [](const char* at) { return static_cast<unsigned char>(*at); };
    const char* at = commandLine;
    if (*at == '"') {
        ++at;
        while (*at && *at != '"')
            ++at;
        if (*at == '"')
            ++at;
    } else {
        while (code(at) > 32)
            ++at;
    }
    // The NUL is itself below 32, so it needs its own test here, while the unquoted scan above
    // stops at it unaided.
    while (*at && code(at) <= 32)
        ++at;
    return at;
}

void ChildProgramName(const char* childCommandLine, char* name, std::size_t size) {
    if (!size)
        return;
    const char* at = childCommandLine ? childCommandLine : "";
    const bool quoted = *at == '"';
    if (quoted)
        ++at;
    std::size_t length = 0;
    while (at[length] && (quoted ? at[length] != '"' : at[length] != ' ' && at[length] != '\t'))
        ++length;
    // With a size of 5, the 12 characters of "myruntme.exe" are cut to 4, "myru", which leaves
    // room for the NUL.
    if (length > size - 1)
        length = size - 1;
    for (std::size_t i = 0; i < length; ++i)
        name[i] = at[i];
    name[length] = '\0';
}

bool IsSwitchTarget(const ModeShape& mode, std::int32_t launchBitsPerPixel) {
    return mode.width == 640 && mode.height == 480 &&
           mode.bitsPerPixel == static_cast<std::uint32_t>(launchBitsPerPixel);
}
