/*
 * Times the same operation on the box and on a bare control, and prints the figures. SideBySide
 * alternates the two windows, adds up the seconds that op returns and clears the host's records
 * after each call, outside those seconds.
 */
#include "bench/side_by_side.h"

#include <algorithm>
#include <cstdio>

#include "edit/tests/host_windows.h"

double Now() {
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

namespace {
long long told = 0;
}  // namespace

long long& HostRecordsTold() {
    return told;
}

void ForgetHostRecords() {
    // Only assignments enter the count; reads and raw requests are dropped uncounted.
    told += static_cast<long long>(HostWindows::assignments.size());
    HostWindows::assignments.clear();
    HostWindows::reads.clear();
    HostWindows::rawRequests.clear();
}

Figures SideBySide(HWND box, HWND bare, int rounds, int perRound, Operation op, bool focus) {
    Figures best = {1e9, 1e9};
    int onBox = 0, onBare = 0;
    for (int r = 0; r < rounds; ++r) {
        for (HWND window : {box, bare}) {
            if (focus)
                SetFocus(window);
            Pump();
            double seconds = 0;
            for (int i = 0; i < perRound; ++i) {
                // The counters run on across rounds: with perRound 100, the second round passes
                // 100 to 199 to each window.
                seconds += op(window, window == box, window == box ? onBox++ : onBare++);
                ForgetHostRecords();
            }
            double& figure = window == box ? best.box : best.bare;
            figure = std::min(figure, seconds / perRound);
        }
    }
    return best;
}

void Report(const char* what, double value, const char* unit, double target, bool atMost) {
    const bool met = atMost ? value <= target : value >= target;
    // A target of zero or less prints no verdict; a value equal to its target counts as met.
    if (target > 0)
        std::printf("%-44s %9.2f %-6s target %s %.2f  %s\n", what, value, unit,
                    atMost ? "<=" : ">=", target, met ? "met" : "not met");
    else
        std::printf("%-44s %9.2f %s\n", what, value, unit);
}
