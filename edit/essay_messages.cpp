// The essay and browse boxes' rules of EditDlg: keys filtered, undo runs, activity reported,
// frozen essays reporting instead of typing, browse boxes read-only, the blue box painted.
#include "edit/essay_messages.h"

#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/editing.h"
#include "edit/essay_rules.h"
#include "edit/monitor.h"
#include "edit/painting.h"
#include "edit/selection_colors.h"

namespace {

bool KeyIsDown(int key) {
    return GetKeyState(key) < 0;
}

// The selection colours follow the host's activation and go back to the desktop's own when
// the box steps aside. Whether the companion is loaded is asked only then: under wine the
// question searches the DLL path, which would cost more than a keystroke's whole handling.
void FollowActivation(UINT message, WPARAM wParam) {
    if ((message != EDITMSG_DETACH && message != WM_ACTIVATEAPP) || LogbookLoaded())
        return;
    if (message == EDITMSG_DETACH)
        SetEssayHighlightColors(0);
    else if (message == WM_ACTIVATEAPP)
        SetEssayHighlightColors(wParam ? 1 : 0);
}

// False when a course handler, run inside the activity report, erased this box or put up
// the next one: the key is for neither.
bool NoteKeyDown(HWND window, LPARAM lParam) {
    const bool extended = (lParam >> 24) & 1;
    if (KeyDownRules(Box.mode, extended, Box.typingRun).noteActivity)
        NoteEssayActivity(1);
    if (Box.editWindow != window)
        return false;
    // The run as it is after the report: a handler's paste or undo inside it ended the run.
    const KeyDownEffect effect = KeyDownRules(Box.mode, extended, Box.typingRun);
    if (effect.takeSnapshot)
        TakeUndoSnapshot();
    Box.typingRun = effect.typingRun;
    return true;
}

// True when the frozen essay keeps the message from the control.
bool FrozenEssayTakesIt(HWND window, UINT message, WPARAM wParam) {
    const FrozenEffect effect = FrozenEssayRules(message, static_cast<unsigned>(wParam));
    if (effect.publishSelection)
        PublishEssaySelection(window);
    if (effect.report != NO_REPORT && PublishEssayKey(window, effect.report))
        return true;
    return effect.swallow;
}

void PaintBlueBox(HWND window) {
    HDC dc = GetDC(window);
    if (!dc)
        return;
    DrawRange(dc, Box.blueBoxLo, Box.blueBoxHi, StyleBlueBox, FromControl);
    ReleaseDC(window, dc);
}

void ClearBlueBox() {
    InvalidateRect(Box.editWindow, nullptr, TRUE);
    Box.blueBoxLo = 0;
    Box.blueBoxHi = 0;
}

void CountArrowKey(int key, Selection before) {
    const Selection after = AskSelection();
    const bool moved = after.start != before.start || after.end != before.end;
    Box.dumbArrowHits = NextDumbArrowHits(Box.dumbArrowHits, key, moved);
    PublishArrowKey(key);
}

}  // namespace

LRESULT EssayBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const KeysAsked keys = KeysRead(Box.mode, message);
    if (SwallowedBeforeControl(Box.mode, message, static_cast<unsigned>(wParam),
                               keys.ctrl && KeyIsDown(VK_CONTROL),
                               keys.shift && KeyIsDown(VK_SHIFT)))
        return 1;
    FollowActivation(message, wParam);
    Selection before = {0, 0};
    if (message == WM_KEYDOWN) {
        before = AskSelection();
        if (!NoteKeyDown(window, lParam))
            return 0;
    }
    if (Box.mode == EssayMode && Box.essayFrozen == 1 &&
        FrozenEssayTakesIt(window, message, wParam))
        return 1;
    // A handler of the frozen essay's selection report took the box away.
    if (Box.editWindow != window)
        return 0;

    const LRESULT result = PassOn(window, message, wParam, lParam);

    if (message == WM_PAINT && Box.blueBoxHi != 0)
        PaintBlueBox(window);
    if ((message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_KEYUP) &&
        Box.blueBoxHi != 0)
        ClearBlueBox();
    if (Box.mode == BrowseMode && message == WM_KEYDOWN &&
        IsCountedArrowKey(static_cast<int>(wParam)))
        CountArrowKey(static_cast<int>(wParam), before);
    if (Box.editWindow && Box.lineHeight == 0)
        MeasureLineHeight(nullptr);
    return result;
}
