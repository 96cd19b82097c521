// The launcher's decisions that need no window, free of Windows so that they are tested
// natively.
#pragma once

#include <cstddef>
#include <cstdint>

// The child's part of the launcher's own command line: the launcher's program name ends,
// when the line begins with a double quote, behind the next double quote, otherwise at the
// first character of code 32 or less; the codes 1 to 32 after it are skipped. Returns a
// pointer into `commandLine` (its terminating NUL when nothing remains); null gives "".
const char* ChildCommandLine(const char* commandLine);

// The program a child command line names, as the system reads it when no program is given
// apart: the text between the first pair of double quotes when the line begins with one,
// otherwise everything up to the first blank or tab. Copied into `name` (at most `size` - 1
// characters and a NUL; nothing when `size` is 0).
void ChildProgramName(const char* childCommandLine, char* name, std::size_t size);

// The shape of one enumerated display mode, as far as the launcher looks at it.
struct ModeShape {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bitsPerPixel;
};

// A mode the launcher may switch to: 640 by 480 at the depth measured at launch.
bool IsSwitchTarget(const ModeShape& mode, std::int32_t launchBitsPerPixel);

// The number of the first mode, in enumeration order, that is a switch target and that the
// system accepts, or -1 when there is none. `read(number, &shape)` enumerates (false ends the
// enumeration); `accepts()` asks the system about the record read last and is asked about
// switch targets only. Enumeration stops at the mode taken.
template <class Read, class Accepts>
long FindSwitchMode(std::int32_t launchBitsPerPixel, Read read, Accepts accepts) {
    ModeShape shape = {};
    for (std::uint32_t number = 0; read(number, &shape); ++number) {
        if (IsSwitchTarget(shape, launchBitsPerPixel) && accepts())
            return static_cast<long>(number);
    }
    return -1;
}
