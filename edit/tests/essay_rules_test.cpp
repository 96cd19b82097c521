// The essay and browse boxes' decisions, message by message.
#include <gtest/gtest.h>

#include "edit/essay_rules.h"
#include "edit/modes.h"

namespace {

TEST(EssayRules, WhatNeverReachesTheControl) {
    const unsigned kKeyDown = KEYDOWN_MESSAGE, kKeyUp = KEYUP_MESSAGE, kChar = CHAR_MESSAGE;
    const unsigned kBlink = CARET_BLINK_MESSAGE, kPaint = 0x000F, kLeftDown = 0x0201;
    const struct {
        int mode;
        unsigned message, wParam;
        bool ctrl, shift, swallowed;
    } cases[] = {
        // Essay: only Tab and characters typed with Ctrl.
        {EssayMode, kChar, 'a', false, false, false},
        {EssayMode, kChar, 'A', false, true, false},
        {EssayMode, kChar, 9, false, false, true},
        {EssayMode, kChar, 0x1A, true, false, true},   // Ctrl+Z: the control's own undo
        {EssayMode, kChar, 0x16, true, false, true},   // Ctrl+V
        {EssayMode, kChar, 13, false, false, false},
        {EssayMode, kChar, 8, false, false, false},
        {EssayMode, kKeyDown, DELETE_KEY, false, false, false},
        {EssayMode, kKeyDown, UP_KEY, false, true, false},
        {EssayMode, kKeyUp, UP_KEY, false, true, false},
        {EssayMode, kBlink, 0, false, false, false},
        // Browse: read-only, and a caret that does not blink.
        {BrowseMode, kChar, 'a', false, false, true},
        {BrowseMode, kChar, 8, false, false, true},
        {BrowseMode, kChar, 9, false, false, true},
        {BrowseMode, kKeyDown, DELETE_KEY, false, false, true},
        {BrowseMode, kKeyDown, 8, false, false, false},       // its character goes, not it
        {BrowseMode, kKeyDown, UP_KEY, false, false, false},
        {BrowseMode, kKeyDown, UP_KEY, false, true, true},    // Shift+arrow would select
        {BrowseMode, kKeyUp, UP_KEY, false, true, true},
        {BrowseMode, kKeyUp, UP_KEY, false, false, false},
        {BrowseMode, kKeyDown, 0x2D, true, false, false},     // Ctrl+Insert copies only
        {BrowseMode, kBlink, 0, false, false, true},
        {BrowseMode, kPaint, 0, false, false, false},
        {BrowseMode, kLeftDown, 0, false, true, false},       // modified clicks are not ours
        // The other modes have rules of their own.
        {PassageMode, kChar, 9, true, false, false},
        {PlainMode, kKeyDown, DELETE_KEY, false, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.swallowed, SwallowedBeforeControl(c.mode, c.message, c.wParam, c.ctrl, c.shift))
            << "mode " << c.mode << " message " << std::hex << c.message << " key " << c.wParam
            << (c.ctrl ? " ctrl" : "") << (c.shift ? " shift" : "");
}

// The window procedure reads a key's state only where KeysRead says the decision looks at it:
// every decision must come out the same when the keys not read count as up.
TEST(EssayRules, TheKeysReadAreAllTheDecisionLooksAt) {
    const unsigned messages[] = {KEYDOWN_MESSAGE, KEYUP_MESSAGE, CHAR_MESSAGE,
                                 CARET_BLINK_MESSAGE, LBUTTONUP_MESSAGE, 0x000F, 0x0104,
                                 0x0105, 0x0106, 0x0201, 0x0200, 0x0115};
    const unsigned keys[] = {0, 8, 9, 13, 'a', 'A', 0x1A, 0x2D, DELETE_KEY, UP_KEY, DOWN_KEY,
                             PAGE_UP_KEY, PAGE_DOWN_KEY, RETURN_KEY, 200};
    for (int mode : {PassageMode, PlainMode, EssayMode, BrowseMode})
        for (unsigned message : messages) {
            const KeysAsked read = KeysRead(mode, message);
            for (unsigned key : keys)
                for (int down = 0; down < 4; ++down) {
                    const bool ctrl = down & 1, shift = down & 2;
                    EXPECT_EQ(SwallowedBeforeControl(mode, message, key, ctrl, shift),
                              SwallowedBeforeControl(mode, message, key, ctrl && read.ctrl,
                                                     shift && read.shift))
                        << "mode " << mode << " message " << std::hex << message << " key "
                        << key << (ctrl ? " ctrl" : "") << (shift ? " shift" : "");
                }
        }
}

TEST(EssayRules, KeyDownsRunTheUndoAndTheActivity) {
    const struct {
        int mode;
        bool extended;
        int runBefore;
        KeyDownEffect effect;
    } cases[] = {
        {EssayMode, false, 0, {true, true, 1}},    // a run starts with a snapshot
        {EssayMode, false, 1, {true, false, 1}},   // and goes on without one
        {EssayMode, true, 1, {true, false, 0}},    // an arrow ends it
        {EssayMode, true, 0, {true, false, 0}},
        {BrowseMode, false, 0, {false, true, 1}},  // the snapshot itself does nothing there
        {BrowseMode, false, 1, {false, false, 1}},
        {BrowseMode, true, 1, {true, false, 0}},   // only extended keys are activity
    };
    for (const auto& c : cases) {
        const KeyDownEffect effect = KeyDownRules(c.mode, c.extended, c.runBefore);
        EXPECT_EQ(c.effect.noteActivity, effect.noteActivity) << c.mode << c.extended << c.runBefore;
        EXPECT_EQ(c.effect.takeSnapshot, effect.takeSnapshot) << c.mode << c.extended << c.runBefore;
        EXPECT_EQ(c.effect.typingRun, effect.typingRun) << c.mode << c.extended << c.runBefore;
    }
}

TEST(EssayRules, AFrozenEssayReportsInsteadOfTyping) {
    const struct {
        unsigned message, wParam;
        int report;
        bool swallow, selection;
    } cases[] = {
        {CHAR_MESSAGE, 'a', 'a', false, false},    // swallowed once reported
        {CHAR_MESSAGE, 200, 200, false, false},    // the filter turns it down: it is typed
        {CHAR_MESSAGE, 13, 13, true, false},       // Return's line break: never typed
        {KEYDOWN_MESSAGE, DELETE_KEY, REPORT_DELETE_OR_RETURN, false, false},
        {KEYDOWN_MESSAGE, RETURN_KEY, REPORT_DELETE_OR_RETURN, false, false},
        {KEYDOWN_MESSAGE, 'A', NO_REPORT, false, false},
        {KEYDOWN_MESSAGE, UP_KEY, NO_REPORT, false, false},
        {KEYUP_MESSAGE, RETURN_KEY, NO_REPORT, false, false},
        {LBUTTONUP_MESSAGE, 0, NO_REPORT, false, true},
    };
    for (const auto& c : cases) {
        const FrozenEffect effect = FrozenEssayRules(c.message, c.wParam);
        EXPECT_EQ(c.report, effect.report) << std::hex << c.message << " " << c.wParam;
        EXPECT_EQ(c.swallow, effect.swallow) << std::hex << c.message << " " << c.wParam;
        EXPECT_EQ(c.selection, effect.publishSelection) << std::hex << c.message << " " << c.wParam;
    }
}

TEST(EssayRules, DumbArrowCount) {
    const struct {
        int hits, key;
        bool moved;
        int after;
    } cases[] = {
        {0, UP_KEY, false, 1},
        {2, UP_KEY, false, 3},
        {0, PAGE_UP_KEY, false, 1},
        {0, DOWN_KEY, false, -1},
        {-1, PAGE_DOWN_KEY, false, -2},
        {3, DOWN_KEY, true, 0},
        {-3, UP_KEY, true, 0},
        {3, 0x25, false, 3},  // Left is not counted
        {3, 0x24, true, 3},   // nor Home
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.after, NextDumbArrowHits(c.hits, c.key, c.moved)) << c.hits << " " << c.key;
}

TEST(EssayRules, PasteBound) {
    const struct {
        int length, start, end, pasted;
        bool fits;
    } cases[] = {
        {0, 0, 0, 65535, true},
        {0, 0, 0, 65536, false},
        {10, 0, 0, 65525, true},
        {10, 0, 0, 65526, false},
        {10, 2, 7, 65530, true},        // the selection goes first
        {10, 2, 7, 65531, false},
        {0, 0, 0, 0x7FFFFFFF, false},   // no wrap-around
        {100, 0, 100, 65535, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fits, PasteFits(c.length, c.start, c.end, c.pasted))
            << c.length << " " << c.start << ".." << c.end << " + " << c.pasted;
}

TEST(EssayRules, SameTextIsExact) {
    EXPECT_TRUE(SameText("An essay", "An essay"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("An essay", "an essay"));  // case counts
    EXPECT_FALSE(SameText("An essay", "An essay."));
    EXPECT_FALSE(SameText("An essay.", "An essay"));
    EXPECT_FALSE(SameText("", nullptr));
}

}  // namespace
