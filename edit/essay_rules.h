// The essay and browse boxes' decisions, free of any window: which messages never reach the
// control, what a key-down does to the undo run and the activity monitors, what a frozen
// essay reports instead of typing, how a browse box counts arrow presses that cannot move,
// and whether a paste fits.
#pragma once

// The window messages and keys these rules look at (the system's own values).
enum : unsigned {
    KEYDOWN_MESSAGE = 0x0100,
    KEYUP_MESSAGE = 0x0101,
    CHAR_MESSAGE = 0x0102,
    CARET_BLINK_MESSAGE = 0x0118,  // the system timer with which the control blinks its caret
    LBUTTONUP_MESSAGE = 0x0202,
};
enum : int {
    TAB_CHARACTER = 9,
    RETURN_CHARACTER = 13,
    RETURN_KEY = 0x0D,
    PAGE_UP_KEY = 0x21,
    PAGE_DOWN_KEY = 0x22,
    UP_KEY = 0x26,
    DOWN_KEY = 0x28,
    DELETE_KEY = 0x2E,
    PASTE_BOUND = 65535,  // characters a box may hold after a paste
    REPORT_DELETE_OR_RETURN = -2,
    NO_REPORT = -1000,
};

// Before the control sees the message: Tab and Ctrl characters in both modes; in a browse box
// every character, Delete, keys pressed with Shift and the caret's blinking.
bool SwallowedBeforeControl(int mode, unsigned message, unsigned wParam, bool ctrlDown,
                            bool shiftDown);
// Which keys' state that decision reads for this message: Ctrl only for a character, Shift
// only for a browse box's key-down and key-up. Asking the system for a key's state costs a
// round trip to the wine server: the window procedure asks only for these.
struct KeysAsked {
    bool ctrl, shift;
};
KeysAsked KeysRead(int mode, unsigned message);

// A key-down reaching the box: whether the activity monitors hear of it, whether an undo
// snapshot starts a new run, and the run flag afterwards. Extended keys (arrows, page keys,
// Home, End, the separate Insert and Delete) end a run; the next ordinary key starts one.
struct KeyDownEffect {
    bool noteActivity;
    bool takeSnapshot;
    int typingRun;
};
KeyDownEffect KeyDownRules(int mode, bool extendedKey, int typingRun);

// What a frozen essay box makes of a message: the key to report (NO_REPORT for none), and
// whether the message stays away from the control even when nothing is reported. A reported
// key is swallowed when the report was made.
struct FrozenEffect {
    int report;
    bool swallow;
    bool publishSelection;
};
FrozenEffect FrozenEssayRules(unsigned message, unsigned wParam);

// Up, Down, Page Up and Page Down are counted in a browse box.
bool IsCountedArrowKey(int key);
// The count after such a key: up-going keys +1 and down-going -1 while the caret stays put;
// 0 once it moved.
int NextDumbArrowHits(int hits, int key, bool moved);

// Whether replacing the selection start..end of a text of `length` characters with `pasted`
// characters leaves at most PASTE_BOUND characters.
bool PasteFits(int length, int start, int end, int pasted);

// Exact comparison, case included (an undo that finds the text unchanged does nothing).
bool SameText(const char* a, const char* b);
