// What a course script asks of the runtime stand-in: extensions loaded and called, the values
// the runtime provides, input played to the windows, pictures taken.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/extensions.h"
#include "host/interpreter.h"
#include "host/runtime.h"

class ScriptServices : public HostServices {
public:
    // `scriptFolder`: where `load` looks after coursehost.exe's own folder.
    ScriptServices(Runtime* runtime, std::string scriptFolder);

    void BeginStatement(const Statement& statement) override;
    bool LoadExtension(const std::string& name, bool module, std::string* error) override;
    ExtensionLookup LookUpExtension(const std::string& name, bool module,
                                    std::vector<FunctionDescriptor>* functions,
                                    std::string* error) override;
    bool PathExists(const std::string& path, bool folder, std::string* full) override;
    // The extensions' functions, then the runtime's own.
    const FunctionDescriptor* FindFunction(const std::string& name) override;
    std::vector<std::string> FunctionNames() override;
    bool CallFunction(const FunctionDescriptor& descriptor, const std::vector<Value>& args,
                      Value* result, std::string* error) override;
    bool ReadProvided(const std::string& name, Value* value) override;
    std::vector<std::string> ProvidedNames() override;
    bool Perform(const Statement& statement, const std::vector<Value>& args, Value* result,
                 std::string* error) override;

private:
    // Where `load NAME` finds its file, as a full path.
    bool FindExtension(const std::string& name, std::string* path, std::string* error);
    // Separate clicks of a script never merge into a double-click: the next one waits until the
    // system's double-click time has passed since the last.
    bool Click(Command command, POINT screen, std::string* error);
    // As a click on a scroll bar's arrow does: line scroll messages to the window at the point.
    static bool ScrollWindowAt(POINT screen, int lines, std::string* error);

    Runtime* runtime_;
    std::string scriptFolder_;
    ExtensionSet extensions_;
    DWORD lastClick_ = GetTickCount() - 10000;
};
