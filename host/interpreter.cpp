/*
 * Runs a script's statements in order, checks their values and leaves the work on windows and
 * extensions to host_. Run gives each statement to Execute, which evaluates its expressions; while
 * an extension function runs, its assignments can come back through ExtensionAssigned, nested in
 * the statement under way. Errors travel up as false with a message, their place in errorLine_ and
 * errorColumn_, and end the run. A failed expectation only sets expectFailed_, and the script goes
 * on.
 */
#include "host/interpreter.h"

#include "host/box_messages.h"
#include "host/call_messages.h"
#include "host/suggestions.h"

namespace {

const char* const kAssignments = "Assignments";

// Arguments that name a file the extension reads from the current folder: the runtime stand-in
// warns when there is none, since the extension says nothing (an empty box).
struct FileArgument {
    const char* function;
    // Counted from 0; WarnOfMissingFile checks it against the number of arguments before using it.
    size_t index;
};
// A row here is enough for the warning, but the cause is kept for later messages only for the
// functions that CallFunction names.
const FileArgument kFileArguments[] = {{"EditboxDisplay", 0}};

// Accepts a 32-bit word in its signed or unsigned reading: -1 and 4294967295 both pass,
// -2147483649 and 4294967296 do not.
bool FitsWord(std::int64_t number) {
    return number >= INT32_MIN && number <= static_cast<std::int64_t>(UINT32_MAX);
}

bool Compare(const Value& left, const std::string& op, const Value& right) {
    // Values of different kinds have no order, and unset equals nothing, not even unset: the
    // number 1 against the string "1" satisfies only <>.
    if (left.kind != right.kind || left.kind == Value::Unset)
        return op == "<>";
    // Strings compare byte by byte, so "10" comes before "9", while the numbers 10 and 9 are
    // ordered by value below.
    int order = left.text.compare(right.text);
    if (left.kind == Value::Number)
        order = left.number < right.number ? -1 : left.number > right.number ? 1 : 0;
    if (op == "=")
        return order == 0;
    if (op == "<>")
        return order != 0;
    if (op == "<")
        return order < 0;
    if (op == "<=")
        return order <= 0;
    if (op == ">")
        return order > 0;
    // Whatever operator is left counts as >=.
    return order >= 0;
}

}  // namespace

// Gives 2 when an error stopped the script, 1 when it reached the end with a failed expectation,
// and 0 otherwise.
int Interpreter::Run(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) {
        host_->BeginStatement(statement);
        std::string error;
        errorLine_ = errorColumn_ = 0;
        const bool done = Execute(statement, &error);
        // A handler that failed inside the statement failed first.
        if (!handlerError_.empty()) {
            *err_ << handlerError_ << std::endl;
            return 2;
        }
        // The known cause is added only to messages that contain kBoxIsEmpty. Where Fail noted no
        // place, the statement's own position is reported.
        if (!done) {
            if (!emptyBoxCause_.empty() && error.find(kBoxIsEmpty) != std::string::npos)
                error += ": " + emptyBoxCause_;
            *err_ << scriptName_ << ":" << (errorLine_ ? errorLine_ : statement.line) << ":"
                  << (errorLine_ ? errorColumn_ : statement.column) << ": error: " << error
                  << std::endl;
            return 2;
        }
    }
    return expectFailed_ ? 1 : 0;
}

void Interpreter::ExtensionAssigned(const std::string& name) {
    // After one handler has failed no other starts, so the first error is the one that Run
    // reports.
    if (!handlerError_.empty())
        return;
    const Statement* handler = handlers_.Begin(name);
    if (!handler)
        return;
    // The statement under way is in the middle of a call: its own state waits.
    const int line = errorLine_, column = errorColumn_;
    const bool inExpect = inExpect_;
    errorLine_ = errorColumn_ = 0;
    std::string error;
    if (!Execute(*handler, &error))
        handlerError_ = scriptName_ + ":" + std::to_string(errorLine_ ? errorLine_ : handler->line) +
                        ":" + std::to_string(errorLine_ ? errorColumn_ : handler->column) +
                        ": error: " + error + " (in the handler of " + name + ")";
    // The handler may have noted an error place or, with an expect of its own, cleared inExpect_.
    // Both are put back so that a later error in the interrupted statement gets its own place and
    // wording.
    errorLine_ = line;
    errorColumn_ = column;
    inExpect_ = inExpect;
    // This comes last because End erases a `once` handler, and with it the statement that
    // `handler` points to.
    handlers_.End(name);
}

// Keeps the place that was noted first and returns false, so callers can return its result
// directly.
bool Interpreter::Fail(const Expr& at, const std::string& message, std::string* error) {
    if (!errorLine_) {
        errorLine_ = at.line;
        errorColumn_ = at.column;
    }
    *error = message;
    return false;
}

bool Interpreter::Execute(const Statement& statement, std::string* error) {
    switch (statement.command) {
    case Command::Assign: {
        // The name is checked before the right side is evaluated, so a refused assignment calls no
        // function.
        Value value, provided;
        if (statement.word == kAssignments || host_->ReadProvided(statement.word, &provided)) {
            *error = statement.word + " is provided by the runtime and cannot be assigned";
            return false;
        }
        if (!Evaluate(statement.args[0], &value, error))
            return false;
        // A function can succeed without giving a value; that is fine for a bare call but not for
        // an assignment.
        if (value.kind == Value::Unset)
            return Fail(statement.args[0], NoValueToAssign(statement.args[0]), error);
        variables_->Set(statement.word, value);
        return true;
    }
    case Command::Evaluate: {
        Value ignored;
        return Evaluate(statement.args[0], &ignored, error);
    }
    // The flag changes only the wording of UnknownName, and it is cleared whether or not the
    // expectation could be evaluated.
    case Command::Expect: {
        inExpect_ = true;
        const bool done = Expect(statement, error);
        inExpect_ = false;
        return done;
    }
    case Command::Print:
    case Command::Show: {
        // Values are joined by single spaces, and strings go in as they are, without FormatValue:
        // "n" and 5 give n 5.
        std::string line;
        for (size_t i = 0; i < statement.args.size(); ++i) {
            Value value;
            if (!Evaluate(statement.args[i], &value, error))
                return false;
            line +=
                (i ? " " : "") + (value.kind == Value::String ? value.text : FormatValue(value));
        }
        if (statement.command == Command::Show) {
            // The host gets the whole joined line as one string argument, whatever the number and
            // kinds of the script's arguments.
            Value ignored;
            return host_->Perform(statement, {Value::Of(line)}, &ignored, error);
        }
        *out_ << line << std::endl;
        return true;
    }
    case Command::Mark: variables_->Mark(); return true;
    case Command::When: handlers_.Set(statement); return true;
    default: break;
    }
    // The remaining commands reach the host only after all their arguments have passed the check.
    std::vector<Value> args;
    if (!CheckCommandArgs(statement, &args, error))
        return false;
    if (statement.command == Command::Load)
        return host_->LoadExtension(args[0].text, statement.word == "module", error);
    Value result;
    if (!host_->Perform(statement, args, &result, error))
        return false;
    if (statement.command == Command::Window)
        variables_->Set(statement.args[0].text, result);
    return true;
}

// Returns false only when the check cannot be made. A check that fails is printed and noted in
// expectFailed_, and still returns true so that Run continues.
bool Interpreter::Expect(const Statement& statement, std::string* error) {
    const std::string where =
        scriptName_ + ":" + std::to_string(statement.line) + ":" + std::to_string(statement.column);
    // The name is looked up directly, since Evaluate would turn a name without a value, the very
    // outcome wanted here, into an error.
    if (statement.op == kUnsetTest) {
        const Expr& name = statement.args[0];
        Value value;
        if (name.text == kAssignments || host_->ReadProvided(name.text, &value))
            return Fail(name, name.text + " is provided by the runtime and is never unset", error);
        if (const Value* found = variables_->Find(name.text)) {
            expectFailed_ = true;
            *err_ << where << ": expect failed: unset " << name.text << ": actual "
                  << FormatValue(*found) << ", expected (not set)" << std::endl;
        }
        return true;
    }
    Value left, right;
    if (!Evaluate(statement.args[0], &left, error) || !Evaluate(statement.args[1], &right, error))
        return false;
    if (!Compare(left, statement.op, right)) {
        expectFailed_ = true;
        *err_ << where << ": expect failed: " << FormatExpr(statement.args[0]) << " "
              << statement.op << " " << FormatExpr(statement.args[1]) << ": actual "
              << FormatValue(left) << ", expected "
              << (statement.op == "=" ? "" : statement.op + " ") << FormatValue(right) << std::endl;
    }
    return true;
}

// Matches each argument with a letter of the command's kinds: V takes the name itself, S needs a
// string, and other letters need a number.
bool Interpreter::CheckCommandArgs(const Statement& statement, std::vector<Value>* args,
                                   std::string* error) {
    const std::string kinds = CommandArgKinds(statement.command);
    for (size_t i = 0; i < statement.args.size(); ++i) {
        const Expr& expr = statement.args[i];
        // Arguments beyond the listed kinds count as numbers: with kinds "S", a second and a third
        // argument must both be numbers.
        const char kind = i < kinds.size() ? kinds[i] : 'N';
        Value value;
        if (kind == 'V') {
            // The variable is not evaluated, so it need not have a value yet.
            if (expr.kind != Expr::Variable)
                return Fail(expr, "argument " + std::to_string(i + 1) + " must be a variable name",
                            error);
            args->push_back(Value::Of(expr.text));
            continue;
        }
        if (!Evaluate(expr, &value, error, kind == 'S'))
            return false;
        const Value::Kind wanted = kind == 'S' ? Value::String : Value::Number;
        if (value.kind != wanted)
            return Fail(expr,
                        "argument " + std::to_string(i + 1) + " (" + FormatExpr(expr) + ") is " +
                            KindName(value) + ", a " + (kind == 'S' ? "string" : "number") +
                            " is needed",
                        error);
        if (wanted == Value::Number && !FitsWord(value.number))
            return Fail(
                expr,
                "argument " + std::to_string(i + 1) + " (" + FormatExpr(expr) + ") is out of range",
                error);
        args->push_back(value);
    }
    return true;
}

// The order matters: the assignment count and the runtime's own names win over a table entry of
// the same name, which an extension may have assigned.
bool Interpreter::ReadName(const std::string& name, Value* value) {
    if (name == kAssignments) {
        *value = Value::Of(variables_->AssignmentsSinceMark());
        return true;
    }
    if (host_->ReadProvided(name, value))
        return true;
    const Value* found = variables_->Find(name);
    if (found)
        *value = *found;
    return found != nullptr;
}

// A name that nothing gave a value is a mistake far more often than a check: the message says
// what the author probably meant.
std::string Interpreter::UnknownName(const Expr& expr, bool wantsString) {
    const std::string& name = expr.text;
    // A function's name without brackets gets its own message, before any search for similar
    // names.
    if (host_->FindFunction(name))
        return name + " is a function: call it with brackets, " + name + "()";
    std::vector<std::string> candidates = variables_->Names();
    const std::vector<std::string> provided = host_->ProvidedNames();
    candidates.insert(candidates.end(), provided.begin(), provided.end());
    candidates.push_back(kAssignments);
    std::vector<std::string> similar = SimilarNames(name, candidates);
    // Functions are searched apart from variables so that their suggestions can carry the brackets
    // a call needs.
    for (const std::string& function : SimilarNames(name, host_->FunctionNames()))
        similar.push_back(function + "()");
    // The hint about quotes is given only when nothing similar exists; otherwise a misspelt
    // variable is the likelier mistake.
    if (wantsString && similar.empty())
        return name + " is no variable that was assigned; text and file names go in double " +
               "quotes: " + QuoteString(name);
    std::string message = name +
                          " has no value: neither the script nor an extension assigned it, and "
                          "the runtime does not provide it" +
                          DidYouMean(similar);
    if (inExpect_)
        message += " (to check that nothing assigned it, write expect unset " + name + ")";
    return message;
}

// wantsString does not convert or restrict the value; it only lets the message for an unknown name
// suggest quotes. Callers check the kind themselves.
bool Interpreter::Evaluate(const Expr& expr, Value* value, std::string* error, bool wantsString) {
    switch (expr.kind) {
    case Expr::Number: *value = Value::Of(expr.number); return true;
    case Expr::String: *value = Value::Of(expr.text); return true;
    case Expr::Variable:
        return ReadName(expr.text, value) || Fail(expr, UnknownName(expr, wantsString), error);
    case Expr::Call: return CallFunction(expr, value, error);
    }
    return false;
}

bool Interpreter::CallFunction(const Expr& call, Value* result, std::string* error) {
    const FunctionDescriptor* function = host_->FindFunction(call.text);
    if (!function)
        return Fail(call, UnknownFunction(call.text, host_->FunctionNames()), error);
    // The descriptor holds one letter per argument, so its length is the number of arguments; the
    // loop below relies on the two being equal.
    if (call.args.size() != function->args.size())
        return Fail(call, WrongCount(call, *function), error);
    std::vector<Value> args;
    // Arguments are evaluated from left to right, so a call nested in an early argument has
    // already run when a later argument fails.
    for (size_t i = 0; i < call.args.size(); ++i) {
        Value value;
        const char letter = function->args[i];
        const bool wantsString = letter == 'S';
        if (!Evaluate(call.args[i], &value, error, wantsString))
            return false;
        if (value.kind == Value::Unset)
            return Fail(call.args[i], ArgumentOf(call, i) + " gives no value", error);
        if ((value.kind == Value::String) != wantsString)
            return Fail(call.args[i], WrongKind(call, i, value, *function), error);
        // Numbers for the letter U skip the range test; those for other letters must fit a 32-bit
        // word.
        if (!wantsString && letter != 'U' && !FitsWord(value.number))
            return Fail(call.args[i], ArgumentOf(call, i) + " does not fit in 32 bits", error);
        args.push_back(value);
    }
    // The warning is printed before the call, but the cause is stored only once the call has
    // succeeded. The functions without a row in kFileArguments get an empty string here, so a
    // successful EditboxErase clears an older cause.
    const std::string missing = WarnOfMissingFile(call, args);
    // The new message is put together from *error before Fail overwrites it.
    if (!host_->CallFunction(*function, args, result, error))
        return Fail(call, call.text + ": " + *error, error);
    // Why the box that is up is empty, for the messages that find it so.
    if (call.text == "EditboxDisplay" || call.text == "EditboxDisplayfromVar" ||
        call.text == "EditboxErase")
        emptyBoxCause_ = missing;
    return true;
}

// Returns the cause as a phrase that Run can add to a later error, or an empty string when there
// is nothing to warn of. A missing file does not stop the call.
std::string Interpreter::WarnOfMissingFile(const Expr& call, const std::vector<Value>& args) {
    for (const FileArgument& file : kFileArguments) {
        std::string full;
        if (call.text != file.function || file.index >= args.size() ||
            args[file.index].kind != Value::String)
            continue;
        const std::string& name = args[file.index].text;
        // PathExists also supplies the full path that the warning below prints; an empty name
        // never gets that far.
        if (!name.empty() && host_->PathExists(name, false, &full))
            continue;
        const Expr& at = call.args[file.index];
        const std::string where = call.text + " at " + std::to_string(at.line) + ":" +
                                  std::to_string(at.column);
        *err_ << scriptName_ << ":" << at.line << ":" << at.column << ": warning: " << call.text;
        // An empty name has no path to report, so it gets a message of its own.
        if (name.empty()) {
            *err_ << ": the file name is empty, so the box stays empty; an empty essay box is "
                     "made with EditboxDisplayfromVar(\"\", ...), which takes the text itself"
                  << std::endl;
            return where + " was given no file name";
        }
        *err_ << ": there is no file " << full << " (" << QuoteString(name)
              << ", from the runtime's current folder), so the box stays empty" << std::endl;
        return where + " found no file " + full;
    }
    return "";
}

