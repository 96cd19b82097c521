// Where a passage stands in its box, as the course reads it: "scrollMonitor" and the top and
// bottom line numbers.
#pragma once

struct ScrollState {
    const char* monitor;  // "Beginning", "More Available" or "End"
    int topLine;          // counted from 1
    int bottomLine;       // not clipped to the text
};
// rectHeight: height of the formatting rectangle; lastLine: 0-based line of the text's end;
// firstVisible: 0-based first visible line. A line height of 0 (not yet measured) counts as
// the fixed height.
ScrollState ComputeScrollState(int rectHeight, int lineHeight, int lastLine, int firstVisible);
