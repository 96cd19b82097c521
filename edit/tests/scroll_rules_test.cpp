// A passage's place in its box, as "scrollMonitor" and the line numbers give it.
#include <gtest/gtest.h>

#include <string>

#include "edit/scroll_rules.h"

namespace {

TEST(ScrollState, MonitorTopAndBottomLines) {
    const struct {
        int rectHeight, lineHeight, lastLine, firstVisible;
        const char* monitor;
        int top, bottom;
    } cases[] = {
        // 300 pixels hold 18 lines of 16; the remainder is dropped.
        {300, 16, 39, 0, "Beginning", 1, 18},
        {300, 16, 39, 1, "More Available", 2, 19},
        {300, 16, 39, 21, "More Available", 22, 39},
        {300, 16, 39, 22, "End", 23, 40},      // the last line is inside the box
        {300, 16, 39, 30, "End", 31, 48},      // bottom line is not clipped to the text
        {300, 16, 4, 0, "End", 1, 18},         // a passage that fits reads End at once
        {300, 16, 17, 0, "End", 1, 18},        // exactly fits
        {300, 16, 18, 0, "Beginning", 1, 18},  // one line more than fits
        {15, 16, 0, 0, "Beginning", 1, 0},     // no whole line fits: never "End"
        {15, 16, 3, 0, "Beginning", 1, 0},
        {300, 0, 39, 0, "Beginning", 1, 18},   // not yet measured: the fixed line height
        {320, 20, 39, 0, "Beginning", 1, 16},
    };
    for (const auto& c : cases) {
        const ScrollState state =
            ComputeScrollState(c.rectHeight, c.lineHeight, c.lastLine, c.firstVisible);
        const std::string where = std::to_string(c.rectHeight) + "/" + std::to_string(c.lastLine) +
                                  "/" + std::to_string(c.firstVisible);
        EXPECT_STREQ(c.monitor, state.monitor) << where;
        EXPECT_EQ(c.top, state.topLine) << where;
        EXPECT_EQ(c.bottom, state.bottomLine) << where;
    }
}

}  // namespace
