/*
 * Builds the text that explains a call which does not fit its function's descriptor. WrongCount
 * and WrongKind join the same pieces: the call's name, the descriptor's letters, the usage line
 * and how many arguments that line shows. Where the usage line leaves arguments out, the notes
 * supply their names. Nothing here keeps state or prints; the callers get strings and attach the
 * script position themselves.
 */
#include "host/call_messages.h"

#include "host/author_arguments.h"
#include "host/suggestions.h"

namespace {

// Whether the usage line leaves argument i (from 0) out.
bool LeftOut(const FunctionDescriptor& function, size_t i) {
    // A negative count makes every index count as left out. With 5 shown, index 4 is in the line
    // and index 5 is not.
    const int shown = UsageArgumentCount(function);
    return shown < 0 || i >= static_cast<size_t>(shown);
}

// ", which shows 5 of its 12 arguments" where the usage line shows fewer than there are.
std::string ShownOf(const FunctionDescriptor& function) {
    const int shown = UsageArgumentCount(function);
    const size_t count = function.args.size();
    // Here a negative count adds nothing, unlike in LeftOut: there is no number to print.
    if (shown < 0 || static_cast<size_t>(shown) >= count)
        return "";
    if (shown == 0 && count == 1)
        return ", which shows none";
    return ", which shows " + (shown ? std::to_string(shown) : std::string("none")) + " of its " +
           Plural(count, "argument");
}

// "the font height (in pixels)", or with its kind, "the font height (a number: in pixels)";
// an argument the function ignores is "ignored (pass "")".
std::string Describe(const NotedArgument& argument, bool withKind) {
    std::string what = withKind ? std::string("a ") + argument.kind : "";
    // An empty text drops the colon, and with no kind either, the brackets go as well.
    if (*argument.what)
        what += (what.empty() ? "" : ": ") + std::string(argument.what);
    const std::string name = argument.name;
    return (name == "ignored" ? name : "the " + name) + (what.empty() ? "" : " (" + what + ")");
}

}  // namespace

std::string Plural(size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

const char* KindName(const Value& value) {
    switch (value.kind) {
    case Value::Number: return "a number";
    case Value::String: return "a string";
    default: return "not set";
    }
}

std::string UsageLine(const FunctionDescriptor& function) {
    // In a text without a line break find_first_of gives npos, and substr then takes all of it.
    std::string line = function.description.substr(0, function.description.find_first_of("\r\n"));
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line.empty() ? line : "; usage: " + line;
}

std::string UnknownFunction(const std::string& name, const std::vector<std::string>& names) {
    const std::vector<std::string> similar = SimilarNames(name, names);
    return "unknown function " + name +
           (similar.empty() ? " (no loaded extension lists it; is its DLL loaded?)"
                            : DidYouMean(similar) + " (names are case-sensitive)");
}

std::string WrongCount(const Expr& call, const FunctionDescriptor& function) {
    std::string message = call.text + " takes " + Plural(function.args.size(), "argument") +
                          " (descriptor \"" + ArgumentField(function) + "\"), found " +
                          std::to_string(call.args.size()) + UsageLine(function) +
                          ShownOf(function);
    // The usage line leaves some out: every one, as the notes for authors name them.
    if (function.args.empty() || !LeftOut(function, function.args.size() - 1) ||
        !NotedArgumentOf(function, 0))
        return message;
    // A single argument gets its kind and meaning too; longer lists give names alone.
    if (function.args.size() == 1)
        return message + "; its one argument is " + Describe(*NotedArgumentOf(function, 0), true);
    message += "; all " + std::to_string(function.args.size()) + " in order:";
    // Just the note for argument 0 was tested above, so this loop relies on a function with one
    // note having a note for each argument.
    for (size_t i = 0; i < function.args.size(); ++i)
        message += std::string(i ? ", " : " ") + NotedArgumentOf(function, i)->name;
    return message;
}

std::string ArgumentOf(const Expr& call, size_t i) {
    return "argument " + std::to_string(i + 1) + " of " + call.text + " (" +
           FormatExpr(call.args[i]) + ")";
}

std::string WrongKind(const Expr& call, size_t i, const Value& value,
                      const FunctionDescriptor& function) {
    const char letter = function.args[i];
    // The note is added just for an argument the usage line does not show; for the others the
    // usage line at the end is enough.
    const NotedArgument* noted = LeftOut(function, i) ? NotedArgumentOf(function, i) : nullptr;
    return ArgumentOf(call, i) + " is " + KindName(value) + ", descriptor says \"" + letter +
           "\" (" +
           (letter == 'S'   ? "a string"
            : letter == 'U' ? "a window handle"
                            : "a number") +
           ")" +
           (noted ? "; argument " + std::to_string(i + 1) + " is " + Describe(*noted, false)
                  : std::string()) +
           UsageLine(function) + ShownOf(function);
}

std::string NoValueToAssign(const Expr& call) {
    return FormatExpr(call) + " gives no value to assign (its descriptor's result is \"V\"); " +
           "call it on a line of its own";
}

// The result points into the caller's vector, so it must not be kept once that vector grows or
// goes away. Of two equal names the first one wins.
const FunctionDescriptor* FindIn(const std::vector<FunctionDescriptor>& functions,
                                 const std::string& name) {
    for (const FunctionDescriptor& function : functions)
        if (function.name == name)
            return &function;
    return nullptr;
}
