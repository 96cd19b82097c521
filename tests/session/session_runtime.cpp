/*
 * Puts Watching in front of the runtime's own window procedure, so that a step's handler can run
 * while the box is still inside its assignment. Arm sets the handler before a step, Watching runs
 * it at most once, and Disarm collects what it did.
 */
#include "tests/session/session_runtime.h"

#include "frame/host_protocol.h"
#include "tests/session/session_dll.h"

namespace session {

HostWindows host;

namespace {

const Step* armed = nullptr;
std::string armedOn;
HandlerRun run;

// The runtime's procedure, then, on the assignment the handler waits for, the handler: once,
// and not again inside itself.
LRESULT CALLBACK Watching(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = RuntimeWindow::Procedure(window, message, wParam, lParam);
    if (message != HOSTMSG_SETVAR || !armed)
        return result;
    const auto* request = reinterpret_cast<const HostVarRequest*>(lParam);
    if (!request->name || armedOn != request->name)
        return result;
    const Step* then = armed;
    // Cleared before the call, because the handler may assign the same variable and come back into
    // this procedure.
    armed = nullptr;
    run.ran = true;
    run.from = HostWindows::assignments.size();
    run.result = CallExport(*then);
    run.to = HostWindows::assignments.size();
    return result;
}

}  // namespace

void OpenRuntime() {
    host.Open();
    for (HWND window : {host.main, host.presentation})
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Watching));
}

void Arm(const Step& step) {
    run = HandlerRun{};
    // Points into the caller's step, which must therefore outlive the wait, up to Disarm.
    armed = step.then.empty() ? nullptr : &step.then.front();
    armedOn = step.on;
}

HandlerRun Disarm() {
    armed = nullptr;
    return run;
}

}  // namespace session
