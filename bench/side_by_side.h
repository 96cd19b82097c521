// The measuring of paint_bench: rounds that take the box and a bare control in turn, and the
// lines it prints.
#pragma once

#include <windows.h>

// Seconds from a fixed point, from the performance counter.
double Now();

// One operation on a window; returns the seconds of its timed part. `i` counts the
// operations on that window.
using Operation = double (*)(HWND window, bool isBox, int i);

// The stand-in of the runtime records every request it gets; kept over thousands of
// operations, its growing records would cost the box more than the runtime's own table of
// variables. Between operations they are counted (`HostRecordsTold`) and dropped.
void ForgetHostRecords();
long long& HostRecordsTold();

// Rounds that take the box and the bare control in turn; each side's figure is the mean of
// its fastest round, so that a busy moment of the machine moves neither side alone. With
// `focus`, each side gets the keyboard before its round.
struct Figures {
    double box, bare;  // seconds an operation
};
Figures SideBySide(HWND box, HWND bare, int rounds, int perRound, Operation op, bool focus);

// One line: what, the value and its unit, and with a target whether it is met.
void Report(const char* what, double value, const char* unit, double target = 0,
            bool atMost = true);
