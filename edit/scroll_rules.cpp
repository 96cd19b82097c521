/*
 * Works out which lines a box shows and sums up the position in one word.
 */
#include "edit/scroll_rules.h"

#include "edit/modes.h"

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
