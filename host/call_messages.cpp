#include "host/call_messages.h"

#include "host/suggestions.h"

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
    return call.text + " takes " + Plural(function.args.size(), "argument") + " (descriptor \"" +
           ArgumentField(function) + "\"), found " + std::to_string(call.args.size()) +
           UsageLine(function);
}

std::string ArgumentOf(const Expr& call, size_t i) {
    return "argument " + std::to_string(i + 1) + " of " + call.text + " (" +
           FormatExpr(call.args[i]) + ")";
}

std::string WrongKind(const Expr& call, size_t i, const Value& value,
                      const FunctionDescriptor& function) {
    const char letter = function.args[i];
    return ArgumentOf(call, i) + " is " + KindName(value) + ", descriptor says \"" + letter +
           "\" (" +
           (letter == 'S'   ? "a string"
            : letter == 'U' ? "a window handle"
                            : "a number") +
           ")" + UsageLine(function);
}

std::string NoValueToAssign(const Expr& call) {
    return FormatExpr(call) + " gives no value to assign (its descriptor's result is \"V\"); " +
           "call it on a line of its own";
}

const FunctionDescriptor* FindIn(const std::vector<FunctionDescriptor>& functions,
                                 const std::string& name) {
    for (const FunctionDescriptor& function : functions)
        if (function.name == name)
            return &function;
    return nullptr;
}
