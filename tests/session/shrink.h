// Shrinking a failing session: steps dropped, runs of steps first, then single ones, and the
// steps that are left made simpler (a passage without a word, a marker or a line; plainer
// creation arguments; plain clicks and keys), as long as the session still fails the same way.
// A candidate always begins with a box made.
#pragma once

#include <functional>
#include <vector>

#include "tests/session/steps.h"

namespace session {

// True when the steps still fail as the original did. `Shrink` calls it on each candidate.
using StillFails = std::function<bool(const std::vector<Step>&)>;

// Simpler forms of one step, the boldest first.
std::vector<Step> SimplerSteps(const Step& step);

// The shortest and plainest steps found before `giveUp()` says stop; `tries` counts the
// candidates run.
std::vector<Step> Shrink(std::vector<Step> steps, const StillFails& stillFails,
                         const std::function<bool()>& giveUp, int* tries = nullptr);

}  // namespace session
