// The display as the launcher will meet it: measured as the launcher measures it, and its
// search for 640 by 480 made with the system's test alone (nothing is set).
#pragma once

#include <windows.h>

#include "coursecheck/display_rules.h"

// The display-settings calls, apart so that tests can offer modes of their own.
class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    virtual BOOL Enumerate(DWORD number, DEVMODEA* mode);
    // Asks whether the mode could be set: CDS_TEST, never more.
    virtual LONG Test(DEVMODEA* mode);
};

DisplayFacts LookAtDisplay(DisplayModes& modes);
