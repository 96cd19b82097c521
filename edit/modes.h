// The four box modes and what each asks of the window; constants every part of the box uses.
#pragma once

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
