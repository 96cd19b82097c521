/*
 * Nothing here touches a window or the Box record: results come back by value or in the caller's
 * buffer. The only state that lasts between calls is the TextModeConversion, which the caller
 * owns. A file's bytes go through ConvertTextMode chunk by chunk, first with a null `out` to count
 * them and then, after a fresh BeginTextMode given that count as room, to write them.
 */
#include "edit/box_rules.h"

BoxMode ChooseMode(int argument) {
    switch (argument) {
    case PlainMode:
    case EssayMode:
    case BrowseMode:
        return static_cast<BoxMode>(argument);
    default:
        return PassageMode;
    }
}

namespace {
// WS_POPUP | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_NOHIDESEL | ES_MULTILINE
const std::uint32_t kPassageStyle = 0xD0A00104;
// WS_POPUP | WS_VISIBLE | WS_BORDER | ES_NOHIDESEL | ES_PASSWORD | ES_AUTOVSCROLL |
// ES_MULTILINE; a multi-line control ignores ES_PASSWORD, so the essay shows in clear.
const std::uint32_t kEssayStyle = 0x90800164;
const char kBoxName[] = "tpEditBoxName";
}  // namespace

BoxWindowStyle StyleForMode(BoxMode mode) {
    switch (mode) {
    case PlainMode:
        return {kPassageStyle, nullptr, false, false, false};
    case EssayMode:
    case BrowseMode:
        return {kEssayStyle, kBoxName, true, true, true};
    case PassageMode:
    default:
        return {kPassageStyle, kBoxName, true, false, false};
    }
}

bool BoxKeepsFocus(BoxMode mode) {
    return mode == EssayMode || mode == BrowseMode;
}

ScrollState ComputeScrollState(int rectHeight, int lineHeight, int lastLine, int firstVisible) {
    if (lineHeight <= 0)
        lineHeight = FIXED_LINE_HEIGHT;
    const int visibleLines = rectHeight / lineHeight;
    const int totalLines = lastLine + 1;
    ScrollState state;
    state.topLine = firstVisible + 1;
    state.bottomLine = state.topLine + visibleLines - 1;
    if (state.bottomLine >= totalLines)
        state.monitor = "End";
    else if (state.topLine == 1)
        state.monitor = "Beginning";
    else
        state.monitor = "More Available";
    return state;
}

bool IsReportedEssayKey(int key) {
    return key == 8 || key == -2 || (key >= 32 && key <= 127) || (key >= 186 && key <= 192) ||
           (key >= 219 && key <= 222);
}

void EssayKeyText(int key, char* out) {
    if (key == -2) {
        out[0] = 'T';
        out[1] = 'P';
        out[2] = 'F';
        out[3] = '\0';
        return;
    }
    // Keys above 127 keep their byte value here, though it reads as negative where char is signed.
    out[0] = static_cast<char>(key);
    out[1] = '\0';
}

void BeginTextMode(TextModeConversion* conversion, std::size_t room) {
    conversion->ended = false;
    conversion->room = room;
}

// No terminator is written or counted. "a\r\nb" gives 4 bytes: the CR is dropped and the LF counts
// as two.
std::size_t ConvertTextMode(TextModeConversion* conversion, const char* data, std::size_t size,
                            char* out) {
    std::size_t produced = 0;
    for (std::size_t i = 0; i < size && !conversion->ended; ++i) {
        const char c = data[i];
        if (c == '\x1A') {
            conversion->ended = true;
        } else if (c == '\r') {
            continue;
        } else if (!out) {
            produced += c == '\n' ? 2 : 1;
        } else {
            const std::size_t need = c == '\n' ? 2 : 1;
            // The pair for an LF is checked as a whole, so a CR is never written without its LF
            // when one byte of room is left.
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
