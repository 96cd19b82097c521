/*
 * Keeps one handler per name and marks it as running from Begin to End, so an assignment made by a
 * handler's own statement starts nothing new.
 */
#include "host/handlers.h"

void HandlerTable::Set(const Statement& handler) {
    if (handler.body.empty()) {
        handlers_.erase(handler.word);
        return;
    }
    // An entry that exists is reused, so its running flag outlasts the change of body.
    Handler& h = handlers_[handler.word];
    h.body = handler.body.front();
    h.once = handler.op == "once";
}

const Statement* HandlerTable::Begin(const std::string& name) {
    const auto found = handlers_.find(name);
    if (found == handlers_.end() || found->second.running)
        return nullptr;
    found->second.running = true;
    return &found->second.body;
}

void HandlerTable::End(const std::string& name) {
    const auto found = handlers_.find(name);
    if (found == handlers_.end())
        return;
    if (found->second.once)
        handlers_.erase(found);
    else
        found->second.running = false;
}

std::vector<Statement> WithHandlerBodies(const std::vector<Statement>& statements) {
    std::vector<Statement> out;
    for (const Statement& statement : statements) {
        // A `when` without a body adds nothing, so positions here can differ from those in the
        // input.
        if (statement.command != Command::When)
            out.push_back(statement);
        else if (!statement.body.empty())
            out.push_back(statement.body.front());
    }
    return out;
}
