// The box at work, in windows of the check's own that answer as the runtime does: a passage
// box made from a small marked passage, an answer chosen by a real click, "currentAnswer"
// read back and the chosen answer's pixels looked at where the box drew them; an essay box
// typed into with real keys and read back with EditboxGetText; both erased, and nothing left
// behind (no window, no changed system colour, the pointer where it was).
#pragma once

#include <windows.h>

#include <vector>

#include "coursecheck/report.h"

// The lines "passage box", "chosen answer", "essay box" and "left behind", from the edit.dll
// loaded from the folder (null: it could not be used, and the box is not tried).
std::vector<CheckLine> CheckBoxAtWork(HMODULE edit);
