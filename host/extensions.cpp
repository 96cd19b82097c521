/*
 * Loads extension DLLs, reads their descriptors from resources and calls their exports. Load takes
 * a DLL through ReadDescriptors, matches each listed name to an export and adds the functions to
 * the set; Find then gives the entry that Call needs. Call turns values into machine words, passes
 * them to CallExport, and checks the stack before it trusts the result. ReadDescriptorsOfFile
 * shares the descriptor reading but loads no code, which serves a check before the run.
 */
#include "host/extensions.h"

#include <cstdio>
#include <cstring>

#include "host/call_export.h"

namespace {

bool ReadResource(HMODULE module, const char* name, std::string* bytes) {
    HRSRC found = FindResourceA(module, name, "DLL_HEADER");
    if (!found)
        return false;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return false;
    // Copied with its full size, since the data holds NULs and must outlast the module when
    // ReadDescriptorsOfFile frees it.
    bytes->assign(static_cast<const char*>(data), SizeofResource(module, found));
    return true;
}

std::string Hex(std::uintptr_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

// Takes the code as an argument, so callers must fetch GetLastError before another system call can
// change it.
std::string SystemMessage(DWORD code) {
    // The system's text for "no error" would tell the reader that all went well.
    if (code == ERROR_SUCCESS)
        return "the system gave no reason";
    char text[512] = "";
    // Inserts are ignored because none are passed; a message with a placeholder such as %1 keeps
    // it as text.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    // System messages end in a line break, which would split the error line they are put into.
    while (length > 0 &&
           (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' '))
        text[--length] = '\0';
    return length ? std::string(text) : "error " + std::to_string(code);
}

// Loads a DLL for its own sake: no descriptors are asked for, and it is not entered in the set, so
// its exports cannot be found by Find.
bool ExtensionSet::LoadModule(const std::string& path, std::string* error) {
    if (!LoadLibraryA(path.c_str())) {
        *error = "cannot load " + path + ": " + SystemMessage(GetLastError());
        return false;
    }
    return true;
}

// Works on a module loaded either way, since it touches resources alone. The list is resource
// number 1, and each listed function has a resource named after it in upper case. The first fault
// ends the reading, and `functions` may then hold the entries before it, so callers use it on
// success only.
bool ReadDescriptors(HMODULE module, const std::string& path,
                     std::vector<FunctionDescriptor>* functions, std::string* error) {
    std::string bytes;
    std::vector<std::string> names;
    if (!ReadResource(module, MAKEINTRESOURCEA(1), &bytes)) {
        *error = path + " has no \"DLL_HEADER\" function list";
        return false;
    }
    if (!ParseFunctionList(bytes, &names, error)) {
        *error = path + ": " + *error;
        return false;
    }
    functions->clear();
    for (const std::string& name : names) {
        FunctionDescriptor descriptor;
        descriptor.name = name;
        const std::string resource = DescriptorResourceName(name);
        if (!ReadResource(module, resource.c_str(), &bytes)) {
            *error = path + " lists " + name + " but has no descriptor \"" + resource + "\"";
            return false;
        }
        if (!ParseFunctionDescriptor(bytes, &descriptor, error)) {
            *error = path + ", descriptor \"" + resource + "\": " + *error;
            return false;
        }
        // This limit protects the fixed word array in Call and the call table in CallExport.
        if (descriptor.args.size() > MAX_EXPORT_ARGS) {
            *error = path + ": " + name + " has more than " + std::to_string(MAX_EXPORT_ARGS) +
                     " arguments";
            return false;
        }
        functions->push_back(descriptor);
    }
    return true;
}

bool ReadDescriptorsOfFile(const std::string& path, std::vector<FunctionDescriptor>* functions,
                           std::string* error) {
    // As data only: nothing of the DLL runs, and its imports need not be found.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        *error = "cannot read " + path + ": " + SystemMessage(GetLastError());
        return false;
    }
    // The descriptors are copies, so the module can be freed at once, whether or not the reading
    // succeeded.
    const bool read = ReadDescriptors(module, path, functions, error);
    FreeLibrary(module);
    return read;
}

// Adds a DLL's functions all together or not at all: they collect in `found` and join the set
// after the last one has passed.
bool ExtensionSet::Load(const std::string& path, std::string* error) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) {
        *error = "cannot load " + path + ": " + SystemMessage(GetLastError());
        return false;
    }
    // LoadLibrary gives the same handle for a DLL already in the process and raises its use count,
    // so the extra use is given back here.
    for (HMODULE known : modules_) {
        if (known == module) {
            FreeLibrary(module);  // loaded before: its functions are there already
            return true;
        }
    }
    modules_.push_back(module);
    std::vector<FunctionDescriptor> descriptors;
    if (!ReadDescriptors(module, path, &descriptors, error))
        return false;
    std::vector<ExtensionFunction> found;
    for (const FunctionDescriptor& descriptor : descriptors) {
        const std::string& name = descriptor.name;
        ExtensionFunction function = {descriptor, nullptr, path};
        // Export names are case-sensitive, so the name is looked up as listed, not in the upper
        // case of its resource.
        function.address = reinterpret_cast<void*>(GetProcAddress(module, name.c_str()));
        if (!function.address) {
            *error = path + " lists " + name + " but does not export it";
            return false;
        }
        // Calls go by name alone, so two DLLs may not offer the same one.
        if (const ExtensionFunction* other = Find(name)) {
            *error = name + " is listed by both " + other->dll + " and " + path;
            return false;
        }
        found.push_back(function);
    }
    functions_.insert(functions_.end(), found.begin(), found.end());
    return true;
}

const ExtensionFunction* ExtensionSet::Find(const std::string& name) const {
    for (const ExtensionFunction& function : functions_) {
        if (function.descriptor.name == name)
            return &function;
    }
    return nullptr;
}

std::vector<std::string> ExtensionSet::Names() const {
    std::vector<std::string> names;
    for (const ExtensionFunction& function : functions_)
        names.push_back(function.descriptor.name);
    return names;
}

// Expects one value per descriptor letter, already of the right kind; neither is tested here. It
// returns false with a message when the stack or a string result does not fit the descriptor.
bool ExtensionSet::Call(const ExtensionFunction& function, const std::vector<Value>& args,
                        Value* result, std::string* error) {
    const std::string& letters = function.descriptor.args;
    // String arguments are copies that live for the call only, as the runtime's do.
    std::vector<std::vector<char>> texts;
    std::intptr_t words[MAX_EXPORT_ARGS] = {};
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == 'S') {
            texts.emplace_back(args[i].text.begin(), args[i].text.end());
            texts.back().push_back('\0');
            // Taken after the NUL is appended, as that may move the buffer. Later growth of
            // `texts` moves the inner vectors but leaves their buffers in place, so earlier words
            // stay valid.
            words[i] = reinterpret_cast<std::intptr_t>(texts.back().data());
        } else if (letters[i] == 'U') {
            // A window handle keeps the full width of the word, unlike the 32-bit numbers below.
            words[i] = static_cast<std::intptr_t>(args[i].number);
        } else {
            // Keeps the low 32 bits and extends their sign: 4294967295 is passed as -1.
            words[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(args[i].number));
        }
    }
    int popped = 0;
    const std::intptr_t returned =
        CallExport(function.address, words, static_cast<int>(letters.size()), &popped);
    const int expected = 4 * static_cast<int>(letters.size());
    // With the letters "LL" 8 bytes are expected; a 32-bit stdcall export that really takes three
    // words pops 12 and is reported. On 64-bit the two figures are equal by construction.
    if (popped != expected) {
        *error = "popped " + std::to_string(popped) + " bytes, descriptor says " +
                 std::to_string(expected) + " (\"" + ArgumentField(function.descriptor) + "\")";
        return false;
    }
    switch (function.descriptor.result) {
    // The handle is taken at full word width, before any cut to 32 bits.
    case 'S': return TakeStringResult(reinterpret_cast<HGLOBAL>(returned), result, error);
    case 'V': *result = Value(); return true;
    default:
        // A 32-bit result: whatever the upper half of a wide register holds is not part of it.
        *result = Value::Of(static_cast<std::int32_t>(returned));
        return true;
    }
}

// Takes over the block an export returned: the text is copied out and the block freed, also when
// it has no terminating NUL. A null handle is not an error and gives the number 0, not an empty
// string.
bool TakeStringResult(HGLOBAL handle, Value* result, std::string* error) {
    if (!handle) {
        *result = Value::Of(0);
        return true;
    }
    const UINT flags = GlobalFlags(handle);
    if (flags == GMEM_INVALID_HANDLE) {
        *error = "string result " + Hex(reinterpret_cast<std::uintptr_t>(handle)) +
                 " is not a global memory block";
        return false;
    }
    // The low byte of the flags is the lock count, read before the GlobalLock below adds one of
    // its own.
    const UINT locks = flags & GMEM_LOCKCOUNT;
    if (locks > 1) {
        *error = "string result is locked " + std::to_string(locks) +
                 " times; it may come locked once or not";
        return false;
    }
    const SIZE_T size = GlobalSize(handle);
    const char* text = static_cast<const char*>(GlobalLock(handle));
    if (!text) {
        *error = "string result cannot be locked";
        return false;
    }
    // The search stops at the block's size, so a text without a NUL is never read past its end.
    const void* end = std::memchr(text, '\0', size);
    if (end)
        *result = Value::Of(std::string(text, static_cast<const char*>(end)));
    // Undoes the lock made here; a block that came locked once needs the second unlock, its count
    // going 2, 1, 0 before the free.
    GlobalUnlock(handle);
    if (locks == 1)
        GlobalUnlock(handle);
    GlobalFree(handle);
    if (!end) {
        *error = "string result of " + std::to_string(size) + " bytes has no terminating NUL";
        return false;
    }
    return true;
}
