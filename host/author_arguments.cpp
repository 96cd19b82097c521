/*
 * Finds the noted arguments of a function in the tables of the included file, and counts the
 * arguments its usage line shows.
 */
#include "host/author_arguments.h"

#include <cstring>

namespace {

#include "author_arguments.inc"

}  // namespace

const NotedArgument* NotedArgumentOf(const FunctionDescriptor& function, size_t i) {
    const std::string letters = ArgumentField(function);
    // The name alone is not enough: the letters must match too. An index past the function's count
    // gives null, not the next function's argument.
    for (const NotedFunction& noted : kNotedFunctions)
        if (function.name == noted.name && letters == noted.letters)
            return i < static_cast<size_t>(noted.count) ? &kNotedArguments[noted.first + i]
                                                        : nullptr;
    return nullptr;
}

int UsageArgumentCount(const FunctionDescriptor& function) {
    const std::string line =
        function.description.substr(0, function.description.find_first_of("\r\n"));
    // Without an opening bracket the second search starts at npos and fails as well.
    const size_t open = line.find('('), close = line.find(')', open);
    if (open == std::string::npos || close == std::string::npos)
        return -1;
    const std::string inside = line.substr(open + 1, close - open - 1);
    if (inside.find_first_not_of(" ") == std::string::npos || inside == "void")
        return 0;
    // Commas separate arguments, so two commas mean three.
    int count = 1;
    for (const char c : inside)
        count += c == ',';
    return count;
}
