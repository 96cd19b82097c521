// The extension DLLs a script has loaded: their descriptors and their exports.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/descriptor.h"
#include "host/interpreter.h"

struct ExtensionFunction {
    FunctionDescriptor descriptor;
    void* address;
    std::string dll;
};

// Loaded DLLs stay loaded until the process ends: windows they made may outlive the script.
class ExtensionSet {
public:
    // Loads the DLL at `path` (an existing file) and reads its "DLL_HEADER" descriptors.
    bool Load(const std::string& path, std::string* error);
    // Loads any DLL into the process, without looking for descriptors.
    bool LoadModule(const std::string& path, std::string* error);
    const ExtensionFunction* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    // Arguments already match the descriptor; a string result is taken over and freed.
    bool Call(const ExtensionFunction& function, const std::vector<Value>& args, Value* result,
              std::string* error);

private:
    std::vector<HMODULE> modules_;
    std::vector<ExtensionFunction> functions_;
};

// The "DLL_HEADER" descriptors of a loaded module, every function of its list; false with a
// message naming `path` when they are missing or malformed.
bool ReadDescriptors(HMODULE module, const std::string& path,
                     std::vector<FunctionDescriptor>* functions, std::string* error);
// The same from a DLL file, read as data: none of its code runs.
bool ReadDescriptorsOfFile(const std::string& path, std::vector<FunctionDescriptor>* functions,
                           std::string* error);
// Takes over a string result: reads it and frees the block. 0 (no string) gives the number 0.
bool TakeStringResult(HGLOBAL handle, Value* result, std::string* error);
// The system's text for an error code, without the line end.
std::string SystemMessage(DWORD code);
