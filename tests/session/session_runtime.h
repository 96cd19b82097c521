// The runtime's windows for the sessions (edit/tests/host_windows.h), and the course handler
// that the runtime runs on an assignment: inside the box's own request, before SendMessage
// returns to the box, as a real runtime's script would.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "edit/tests/host_windows.h"
#include "tests/session/box_model.h"

namespace session {

extern HostWindows host;

// Opens the runtime's windows, with the handler watching their variable requests.
void OpenRuntime();

// What the handler of a step did: whether it ran, its call's result, and which of the
// recorded assignments (HostWindows::assignments) are its own: [from, to).
struct HandlerRun {
    bool ran = false;
    Result result;
    std::size_t from = 0, to = 0;
};

// Arms the step's handler (if it has one) until Disarm; returns what it did.
void Arm(const Step& step);
HandlerRun Disarm();

}  // namespace session
