// The "DLL_HEADER" descriptors of an extension, as the runtime reads them: a function list
// (names, each NUL-terminated, and one more NUL) and per function four NUL-terminated strings
// (empty, result letter, argument letters or "V", usage text). No Windows here.
#pragma once

#include <string>
#include <vector>

struct FunctionDescriptor {
    std::string name;
    char result = 'V';  // I L S V
    std::string args;   // one letter (I L U S) per argument; empty for "V"
    std::string description;
};

// Names of the function list; false with a message when the bytes are not one.
bool ParseFunctionList(const std::string& bytes, std::vector<std::string>* names,
                       std::string* error);
// One function's descriptor; false with a message when malformed.
bool ParseFunctionDescriptor(const std::string& bytes, FunctionDescriptor* descriptor,
                             std::string* error);
// The per-function resource name: the function's name in upper case.
std::string DescriptorResourceName(const std::string& function);
// The argument letters as the descriptor writes them ("V" when there are none).
std::string ArgumentField(const FunctionDescriptor& descriptor);
