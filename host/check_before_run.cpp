// The check before the run: every call against the descriptors of the extensions the script
// loads, read from their files, and the files and folders the script names.
#include "host/call_messages.h"
#include "host/colour_schemes.h"
#include "host/interpreter.h"
#include "host/paths.h"

// Walks the statements in order and gathers descriptors as it meets load statements, so a call is
// checked against the extensions loaded above it. Errors are returned, while a missing picture
// folder goes to `warnings`, which must not be null. Nothing is called in the extensions.
std::vector<ParseError> Interpreter::CheckBeforeRun(const std::vector<Statement>& statements,
                                                    std::vector<ParseError>* warnings) {
    std::vector<ParseError> errors;
    std::vector<FunctionDescriptor> known;
    // Stays true while every load so far could be read. Once false it stays false, and unknown
    // names are no longer reported, since an unread DLL may supply them.
    bool complete = true;
    const std::vector<Statement> checked = WithHandlerBodies(statements);
    for (const Statement& statement : checked) {
        // Starts at the statement's own position with an empty message; the empty message is what
        // marks the statement as having no finding yet.
        ParseError found = {statement.line, statement.column, ""};
        // Just the last argument counts, and just when it is written as a string; a computed name
        // cannot be judged before the run.
        const Expr* literal = !statement.args.empty() && statement.args.back().kind == Expr::String
                                  ? &statement.args.back()
                                  : nullptr;
        if (statement.command == Command::Load) {
            std::vector<FunctionDescriptor> functions;
            std::string error;
            // A load whose name is not a literal counts as unreadable: no error of its own, but it
            // clears `complete` below.
            const ExtensionLookup lookup =
                literal ? host_->LookUpExtension(literal->text, statement.word == "module",
                                                 &functions, &error)
                        : ExtensionLookup::Unreadable;
            if (lookup == ExtensionLookup::Missing)
                errors.push_back({statement.line, statement.column, error});
            complete = complete && lookup == ExtensionLookup::Read;
            // The first descriptor of a name is kept, so loading the same extension twice adds
            // nothing.
            for (const FunctionDescriptor& function : functions)
                if (!FindIn(known, function.name))
                    known.push_back(function);
            continue;
        }
        if (statement.command == Command::Screenshot && literal) {
            const std::string folder = FolderOf(literal->text);
            std::string full;
            if (!folder.empty() && !host_->PathExists(folder, true, &full))
                warnings->push_back({literal->line, literal->column,
                                     "there is no folder " + full + " for the picture " +
                                         QuoteString(literal->text) +
                                         " (pictures go from the current folder)"});
        }
        if (statement.command == Command::Scheme && literal && !FindColourScheme(literal->text)) {
            errors.push_back({literal->line, literal->column, UnknownColourScheme(literal->text)});
            continue;
        }
        // Stops at the first argument with a fault, so these call checks add at most one error per
        // statement.
        for (const Expr& arg : statement.args) {
            if (arg.kind == Expr::Call && !CheckCall(arg, known, complete, &found))
                break;
        }
        // CheckCall accepts a call without a result, as it may stand on a line of its own;
        // assigning from one is caught here.
        if (found.message.empty() && statement.command == Command::Assign &&
            statement.args[0].kind == Expr::Call) {
            const Expr& call = statement.args[0];
            const FunctionDescriptor* function = FindIn(known, call.text);
            if (function && function->result == 'V')
                found = {call.line, call.column, NoValueToAssign(call)};
        }
        if (!found.message.empty())
            errors.push_back(found);
    }
    return errors;
}

// Checks one call and, through recursion, the calls among its arguments. It returns false with
// `found` filled at the first fault, and true also when an unknown function cannot be judged.
bool Interpreter::CheckCall(const Expr& call, const std::vector<FunctionDescriptor>& known,
                            bool complete, ParseError* found) {
    auto fail = [&](const Expr& at, const std::string& message) {
        *found = {at.line, at.column, message};
        return false;
    };
    const FunctionDescriptor* function = FindIn(known, call.text);
    if (!function)
        function = host_->FindFunction(call.text);  // the runtime's own
    if (!function) {
        if (!complete)
            return true;
        std::vector<std::string> names = host_->FunctionNames();
        // The suggestions draw on the runtime's names and the scanned extensions' names together.
        for (const FunctionDescriptor& f : known)
            names.push_back(f.name);
        return fail(call, UnknownFunction(call.text, names));
    }
    // The count comes first because the loop below indexes the descriptor's letters by the call's
    // arguments.
    if (call.args.size() != function->args.size())
        return fail(call, WrongCount(call, *function));
    for (size_t i = 0; i < call.args.size(); ++i) {
        const Expr& arg = call.args[i];
        // Remains unset for a variable or anything else whose value the run decides, and the kind
        // test below then passes it.
        Value kind;  // what the run would find, where it can be told from the script alone
        if (arg.kind == Expr::Number)
            kind = Value::Of(arg.number);
        else if (arg.kind == Expr::String)
            kind = Value::Of(arg.text);
        // The inner call is checked first, so its own fault is reported rather than the outer
        // one's.
        if (arg.kind == Expr::Call) {
            if (!CheckCall(arg, known, complete, found))
                return false;
            const FunctionDescriptor* inner = FindIn(known, arg.text);
            if (!inner)
                inner = host_->FindFunction(arg.text);
            if (inner && inner->result == 'V')
                return fail(arg, ArgumentOf(call, i) + " gives no value");
            // A result of 'S' is left unset: TakeStringResult turns a null handle into the number
            // 0, so such a call may give either kind.
            if (inner && (inner->result == 'I' || inner->result == 'L'))
                kind = Value::Of(0);
        }
        // Both sides ask "is it a string?". The literal "12" for the letter 'L' compares true with
        // false and fails, as does the number 12 for 'S'; a number for 'U' passes.
        if (kind.kind != Value::Unset && (kind.kind == Value::String) != (function->args[i] == 'S'))
            return fail(arg, WrongKind(call, i, kind, *function));
    }
    return true;
}
