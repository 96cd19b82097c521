// The box's decisions that need no window: mode and window style per creation argument,
// the scroll state of a passage, the essay key filter and the text-mode file conversion.
#pragma once

#include <cstddef>
#include <cstdint>

enum BoxMode : int {
    PassageMode = 0,
    PlainMode = 1,
    EssayMode = 2,
    BrowseMode = 3,
};

enum : int {
    FIXED_LINE_HEIGHT = 16,   // every line calculation of the box uses it, whatever the font
    ESSAY_TEXT_LIMIT = 3000,
    EDITMSG_DETACH = 1725,    // the box tells its own window procedure to step aside
};

// The values 1, 2 and 3 select those modes; everything else is a passage.
BoxMode ChooseMode(int argument);

struct BoxWindowStyle {
    std::uint32_t style;
    const char* name;       // null: the window gets no name
    bool attachProcedure;   // EditDlg goes in front of the control
    bool limitText;         // EM_LIMITTEXT to ESSAY_TEXT_LIMIT
    bool essayColors;       // the system selection colours follow the host's activation
};
BoxWindowStyle StyleForMode(BoxMode mode);

// Essay and browse boxes keep the focus; passage and plain boxes hand it to the host.
bool BoxKeepsFocus(BoxMode mode);

struct ScrollState {
    const char* monitor;  // "Beginning", "More Available" or "End"
    int topLine;          // counted from 1
    int bottomLine;       // not clipped to the text
};
// rectHeight: height of the formatting rectangle; lastLine: 0-based line of the text's end;
// firstVisible: 0-based first visible line. A line height of 0 (not yet measured) counts as
// the fixed height.
ScrollState ComputeScrollState(int rectHeight, int lineHeight, int lastLine, int firstVisible);

// The essay key filter: backspace, 32..127, 186..192, 219..222, and -2 for Delete/Return.
bool IsReportedEssayKey(int key);
// "TPF" for -2, else the key's byte alone. `out` holds at least 4 bytes.
void EssayKeyText(int key, char* out);

// Text-mode reading of a file's bytes: every CR is dropped, the data ends at the first
// Ctrl-Z, and each LF comes out as CR LF. Fed chunk by chunk; `out` null only counts.
struct TextModeConversion {
    bool ended;         // a Ctrl-Z was seen; later chunks add nothing
    std::size_t room;   // bytes still allowed in `out` (ignored when only counting)
};
void BeginTextMode(TextModeConversion* conversion, std::size_t room);
// Returns the number of bytes the chunk gives (written to `out` when it is not null).
std::size_t ConvertTextMode(TextModeConversion* conversion, const char* data, std::size_t size,
                            char* out);
