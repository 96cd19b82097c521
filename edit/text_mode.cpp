/*
 * Converts in a single scan per chunk, with the end mark and remaining room kept in the caller's
 * struct between calls.
 */
#include "edit/text_mode.h"

void BeginTextMode(TextModeConversion* conversion, std::size_t room) {
    conversion->ended = false;
    conversion->room = room;
}

std::size_t ConvertTextMode(TextModeConversion* conversion, const char* data, std::size_t size,
                            char* out) {
    std::size_t produced = 0;
    for (std::size_t i = 0; i < size && !conversion->ended; ++i) {
        const char c = data[i];
        if (c == '\x1A') {
            conversion->ended = true;
        } else if (c == '\r') {
            // The LF brings its own CR, so an existing CR LF does not become CR CR LF.
            continue;
        } else if (!out) {
            // Counting neither checks nor spends room, so it may begin with 0.
            produced += c == '\n' ? 2 : 1;
        } else {
            // A line break goes out whole or not at all: with room 1, an LF ends the conversion.
            const std::size_t need = c == '\n' ? 2 : 1;
            if (conversion->room < need) {
                // The file grew between the passes: keep what the first pass counted.
                conversion->ended = true;
                break;
            }
            if (c == '\n')
                out[produced++] = '\r';
            out[produced++] = c;
            conversion->room -= need;
        }
    }
    return produced;
}
