// A course's handlers: `when NAME: STATEMENT` runs the statement each time an extension
// assigns NAME, `once NAME: ...` the next time only, `when NAME: nothing` no longer. The
// runtime runs it inside the extension's request, before SendMessage returns to the
// extension, as a real runtime's script would; a handler never runs inside itself. No
// Windows here.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/script.h"

class HandlerTable {
public:
    // From a `when` statement: its body from now on (or the next time only), or none.
    void Set(const Statement& handler);
    // The statement to run for an assignment of `name`, marked as running until End; null
    // when there is none, or it is running already.
    const Statement* Begin(const std::string& name);
    void End(const std::string& name);

private:
    struct Handler {
        Statement body;
        bool once = false;
        bool running = false;
    };
    std::map<std::string, Handler> handlers_;  // a node stays put while another is erased
};

// The statements as the check before the run sees them: each handler's statement in the
// place of its `when`.
std::vector<Statement> WithHandlerBodies(const std::vector<Statement>& statements);
