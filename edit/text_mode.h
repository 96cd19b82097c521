// Text-mode reading of a file's bytes: every CR is dropped, the data ends at the first
// Ctrl-Z, and each LF comes out as CR LF. Fed chunk by chunk; `out` null only counts.
#pragma once

#include <cstddef>

struct TextModeConversion {
    bool ended;         // a Ctrl-Z was seen; later chunks add nothing
    std::size_t room;   // bytes still allowed in `out` (ignored when only counting)
};
void BeginTextMode(TextModeConversion* conversion, std::size_t room);
// Returns the number of bytes the chunk gives (written to `out` when it is not null).
std::size_t ConvertTextMode(TextModeConversion* conversion, const char* data, std::size_t size,
                            char* out);
