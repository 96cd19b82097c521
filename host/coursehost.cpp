// coursehost: a stand-in for the closed course runtime. Runs a course script: loads extension
// DLLs through their descriptors, calls their functions, answers their variable messages, plays
// input to the windows, takes pictures and checks expectations.
//
//   coursehost.exe SCRIPT [--log TRANSCRIPT] [--colours SCHEME]
//
// Exit code 0 when every expect held, 1 when one failed, 2 when the script stopped at an
// error, 3 when an extension crashed the process.
//
//   coursehost.exe --passage FILE|FOLDER... [--png PICTURE | --html REPORT] [--answer N]
//                  [--key N] [--replace TEXT] [--size WIDTHxHEIGHT] [--font NAME,HEIGHT]
//                  [--colours SCHEME]
//
// Checks passage files for their author (passage_command.cpp).
//
// This file is the front door: it chooses the mode and runs a script; each mode's work is in
// its own file.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/colour_schemes.h"
#include "host/desktop_colours.h"
#include "host/interpreter.h"
#include "host/passage_command.h"
#include "host/paths.h"
#include "host/runtime.h"
#include "host/script_services.h"
#include "host/usage.h"
#include "host/watchdog.h"

namespace {

// What the build carries in its version resource, when it carries one.
std::string OwnVersion() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!size || !GetFileVersionInfoA(path, 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info)
        return "";
    return std::to_string(HIWORD(info->dwProductVersionMS)) + "." +
           std::to_string(LOWORD(info->dwProductVersionMS)) + "." +
           std::to_string(HIWORD(info->dwProductVersionLS));
}

// The parse errors, what the check before the run found and its warnings, in script order.
// False when the script must not run.
bool ReportBeforeRun(const std::string& scriptName, const ParsedScript& script,
                     const std::vector<ParseError>& checked,
                     const std::vector<ParseError>& warnings) {
    struct Line {
        ParseError at;
        const char* kind;
    };
    std::vector<Line> lines;
    for (const ParseError& error : script.errors)
        lines.push_back({error, "error"});
    for (const ParseError& error : checked)
        lines.push_back({error, "error"});
    for (const ParseError& warning : warnings)
        lines.push_back({warning, "warning"});
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
    });
    for (const Line& line : lines)
        std::cerr << scriptName << ":" << line.at.line << ":" << line.at.column << ": "
                  << line.kind << ": " << line.at.message << std::endl;
    return script.errors.empty() && checked.empty();
}

// Checks the whole script, then runs it; the transcript afterwards when asked for.
int RunScript(const std::string& scriptName, const std::string& logPath,
              const std::string& colours) {
    std::ifstream file(scriptName, std::ios::binary);
    if (!file) {
        std::cerr << "coursehost: cannot read " << scriptName << std::endl;
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    const ParsedScript script = ParseScript(text.str());

    // No system dialog about a DLL that will not load: a clear error line is the answer.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    VariableTable variables;
    int status;
    {
        Runtime runtime(&variables);
        ScriptServices services(&runtime, FolderOf(scriptName));
        Interpreter interpreter(&services, &variables, scriptName, &std::cout, &std::cerr);
        // A course's mistakes come out before any step runs and takes its pictures.
        std::vector<ParseError> warnings;
        if (!ReportBeforeRun(scriptName, script,
                             interpreter.CheckBeforeRun(script.statements, &warnings), warnings))
            return 2;
        runtime.WhenAssigned([&](const std::string& name) { interpreter.ExtensionAssigned(name); });
        StartWatchdog(scriptName);
        std::string error;
        if (!runtime.Create("coursehost - " + scriptName, &error) ||
            (!colours.empty() && !UseColourScheme(colours, &error))) {
            std::cerr << "coursehost: " << error << std::endl;
            return 2;
        }
        status = interpreter.Run(script.statements);
    }
    if (!logPath.empty()) {
        std::ofstream log(logPath, std::ios::binary);
        log << variables.TranscriptText();
        if (!log) {
            std::cerr << "coursehost: cannot write " << logPath << std::endl;
            return 2;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h" || first == "/?") {
        std::cout << kUsage << std::flush;
        return 0;
    }
    if (first == "--version") {
        const std::string version = OwnVersion();
        std::cout << "coursehost " << (version.empty() ? "(this build carries no version)" : version)
                  << std::endl;
        return 0;
    }
    if (first == "--passage")
        return CheckPassageCommand(argc, argv);
    std::string scriptName, logPath, colours;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--log" && i + 1 < argc)
            logPath = argv[++i];
        else if (arg == "--colours" && i + 1 < argc && FindColourScheme(argv[i + 1]))
            colours = argv[++i];
        else if (scriptName.empty() && arg.compare(0, 2, "--") != 0)
            scriptName = arg;
        else
            return PrintUsage();
    }
    if (scriptName.empty())
        return PrintUsage();
    return RunScript(scriptName, logPath, colours);
}
