// What the check makes of the display: the mode in force, whether the launcher can switch to
// 640 by 480 at the depth in force (and what it shows when it cannot), several displays, the
// colour depth and a contrast colour scheme. No Windows here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "coursecheck/report.h"

struct DisplayFacts {
    // The screen as the launcher measures it.
    int width = 0, height = 0, bitsPerPixel = 0;
    int refreshRate = 0;  // 0 or 1: the hardware's default
    // The launcher's search for 640 by 480 at the depth in force: the number of the mode it
    // would take, or -1 when there is none (not asked when the screen is 640 by 480 already).
    long switchMode = -1;
    int refusedModes = 0;                // 640 by 480 at that depth, refused by the system's test
    std::vector<int> otherDepthsWith640;  // depths that do list 640 by 480
    int displays = 1;
    std::string mainDisplay;  // the name of the one the launcher switches, "\\.\DISPLAY1"
    int mainLeft = 0, mainTop = 0;
    // The colour scheme: the system's contrast setting, and the window's colours.
    bool contrastSetting = false;
    std::string contrastName;  // the scheme's name, when the system gives one
    std::uint32_t windowColour = 0xFFFFFF, windowTextColour = 0;  // 0xRRGGBB
};

// The lines of the display check, in order: the mode, 640 by 480, displays, colour depth,
// colour scheme.
std::vector<CheckLine> DisplayLines(const DisplayFacts& facts);

// A scheme is a contrast scheme when the system says so, or when the window shows light
// text on a dark ground (which no default scheme does).
bool ContrastSchemeInForce(const DisplayFacts& facts);
