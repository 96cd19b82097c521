// How long the Windows tests wait. Most waits have no promised speed behind them: they are
// bounds that only a fault should reach, so they are generous and a wait that ends early
// costs nothing. A few check a promise (a poll period, say); those stay tight. On a machine
// that runs everything many times slower (the emulated 32-bit guest) TEST_TIME_SCALE, a
// whole number, stretches both.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <functional>

inline DWORD TestTimeScale() {
    char text[16] = {};
    const DWORD length = GetEnvironmentVariableA("TEST_TIME_SCALE", text, sizeof text);
    const long scale = length && length < sizeof text ? std::strtol(text, nullptr, 10) : 1;
    return scale >= 1 && scale <= 100 ? static_cast<DWORD>(scale) : 1;
}

// A promised bound, stretched on a slow machine.
inline DWORD Promptly(DWORD milliseconds) {
    return milliseconds * TestTimeScale();
}

// The bound for anything that happens eventually.
inline DWORD Patiently() {
    return Promptly(30000);
}

// Polls `condition` until it holds (true) or `milliseconds` have passed (false).
inline bool WaitFor(DWORD milliseconds, const std::function<bool()>& condition) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(50);
    }
    return true;
}
