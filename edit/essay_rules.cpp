/*
 * Decides from its arguments alone and keeps no state, so the window procedure passes in the run
 * flag and arrow count and stores the results back. KeysRead is asked first, telling which key
 * states to fetch for SwallowedBeforeControl. Messages that survive go on to the key-down and
 * frozen-essay rules.
 */
#include "edit/essay_rules.h"

#include "edit/modes.h"

bool SwallowedBeforeControl(int mode, unsigned message, unsigned wParam, bool ctrlDown,
                            bool shiftDown) {
    if (mode != EssayMode && mode != BrowseMode)
        return false;
    if (message == CHAR_MESSAGE && (wParam == TAB_CHARACTER || ctrlDown))
        return true;
    if (mode != BrowseMode)
        return false;
    if (message == CHAR_MESSAGE || message == CARET_BLINK_MESSAGE)
        return true;
    if (message == KEYDOWN_MESSAGE && wParam == DELETE_KEY)
        return true;
    return (message == KEYDOWN_MESSAGE || message == KEYUP_MESSAGE) && shiftDown;
}

KeysAsked KeysRead(int mode, unsigned message) {
    const bool essayLike = mode == EssayMode || mode == BrowseMode;
    return {essayLike && message == CHAR_MESSAGE,
            mode == BrowseMode && (message == KEYDOWN_MESSAGE || message == KEYUP_MESSAGE)};
}

KeyDownEffect KeyDownRules(int mode, bool extendedKey, int typingRun) {
    KeyDownEffect effect = {mode == EssayMode, false, typingRun};
    // From a run of 0, typing "ab" takes one snapshot, before the a; an arrow key resets the run,
    // so the next letter takes another.
    if (extendedKey) {
        effect.noteActivity = true;
        effect.typingRun = 0;
    } else if (typingRun == 0) {
        effect.takeSnapshot = true;
        effect.typingRun = 1;
    }
    return effect;
}

FrozenEffect FrozenEssayRules(unsigned message, unsigned wParam) {
    FrozenEffect effect = {NO_REPORT, false, message == LBUTTONUP_MESSAGE};
    if (message == CHAR_MESSAGE) {
        effect.report = static_cast<int>(wParam);
        // The Return key-down was reported already; its line break must not follow it in.
        effect.swallow = wParam == RETURN_CHARACTER;
    } else if (message == KEYDOWN_MESSAGE && (wParam == DELETE_KEY || wParam == RETURN_KEY)) {
        effect.report = REPORT_DELETE_OR_RETURN;
    }
    return effect;
}

bool IsCountedArrowKey(int key) {
    return key == UP_KEY || key == DOWN_KEY || key == PAGE_UP_KEY || key == PAGE_DOWN_KEY;
}

int NextDumbArrowHits(int hits, int key, bool moved) {
    if (!IsCountedArrowKey(key))
        return hits;
    if (moved)
        return 0;
    // Opposite keys cancel: from 2, a stuck Up gives 3 and a stuck Down then gives 2 again.
    return (key == UP_KEY || key == PAGE_UP_KEY) ? hits + 1 : hits - 1;
}

bool PasteFits(int length, int start, int end, int pasted) {
    // With length 65530 and selection 10 to 20, 65520 characters stay, so 15 pasted ones fit and
    // 16 do not.
    const long long kept = static_cast<long long>(length) - (static_cast<long long>(end) - start);
    return kept + pasted <= PASTE_BOUND;
}

bool SameText(const char* a, const char* b) {
    if (!a || !b)
        return a == b;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // For "ab" and "abc" the loop stops at the NUL, which differs from c.
    return *a == *b;
}
