// coursehost: a stand-in for the closed course runtime. Runs a course script: loads extension
// DLLs through their descriptors, calls their functions, answers their variable messages, plays
// input to the windows, takes pictures and checks expectations.
//
//   coursehost.exe SCRIPT [--log TRANSCRIPT]
//
// Exit code 0 when every expect held, 1 when one failed, 2 when the script stopped at an
// error, 3 when an extension crashed the process.
//
//   coursehost.exe --passage FILE|FOLDER... [--png PICTURE | --html REPORT] [--answer N]
//                  [--key N] [--replace TEXT] [--size WIDTHxHEIGHT] [--font NAME,HEIGHT]
//
// Checks passage files for their author (every *.txt of a folder), and with --png shows one
// in a real passage box of edit.dll and saves the box as a picture; --html writes a page with
// every passage's picture, warnings and tables. Exit code 0 without warnings, 1 with, 2 on an
// error: the worst of all files.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/extensions.h"
#include "host/input.h"
#include "host/interpreter.h"
#include "host/passage_check.h"
#include "host/passage_report.h"
#include "host/paths.h"
#include "host/runtime.h"
#include "host/screenshot.h"

namespace {

// After input the windows need the message loop to see it.
const DWORD kInputSettle = 100;

std::string scriptName;
volatile int currentLine, currentColumn;
// The export being called, for the crash report: a crash is nearly always in one.
const ExtensionFunction* volatile currentCall;

// A statement that takes longer than this (beyond the time it asks to wait) holds the run up,
// in a menu's or a dialog's own loop for instance: the run is stopped with the line.
volatile LONG statementLimit = 60000;
volatile LONG statementStart;
volatile LONG statementAllowance;

// A new statement stores its start before its allowance: the watchdog never sees a fresh,
// shorter allowance against the last statement's start.
void StartStatement(LONG allowance) {
    InterlockedExchange(&statementStart, static_cast<LONG>(GetTickCount()));
    InterlockedExchange(&statementAllowance, allowance);
}

DWORD WINAPI Watchdog(LPVOID) {
    for (;;) {
        Sleep(200);
        const DWORD start = statementStart, allowance = statementAllowance;
        if (GetTickCount() - start > allowance) {
            std::fprintf(
                stderr,
                "%s:%d:%d: error: the statement did not finish within %ld s; the run is stopped\n",
                scriptName.c_str(), currentLine, currentColumn, statementLimit / 1000);
            std::fflush(stderr);
            ExitProcess(2);
        }
    }
}

const char* ExceptionName(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return " (access violation)";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return " (division by zero)";
    case EXCEPTION_STACK_OVERFLOW: return " (stack overflow)";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return " (illegal instruction)";
    case EXCEPTION_BREAKPOINT: return " (breakpoint)";
    default: return "";
    }
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names the export that was called and the module the fault is in, as DLL+offset.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    void* address = info->ExceptionRecord->ExceptionAddress;
    std::string where;
    if (const ExtensionFunction* call = currentCall)
        where = " in " + call->descriptor.name + " of " + BaseName(call->dll);
    HMODULE module = nullptr;
    char path[MAX_PATH] = "";
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(address), &module) &&
        GetModuleFileNameA(module, path, MAX_PATH)) {
        char offset[32];
        std::snprintf(offset, sizeof offset, "+0x%llX",
                      static_cast<unsigned long long>(static_cast<const char*>(address) -
                                                      reinterpret_cast<const char*>(module)));
        where += " (at " + BaseName(path) + offset + ")";
    } else {
        char at[32];
        std::snprintf(at, sizeof at, " (at %p)", address);
        where += at;
    }
    std::fprintf(stderr, "%s:%d:%d: error: exception 0x%08lX%s%s; the run is stopped\n",
                 scriptName.c_str(), currentLine, currentColumn, static_cast<unsigned long>(code),
                 ExceptionName(code), where.c_str());
    std::fflush(stderr);
    ExitProcess(3);
}

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full) : path;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Value Handle(HWND window) {
    return Value::Of(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(window)));
}

// A colour as 0xRRGGBB, the way authors write colours.
std::int64_t Rgb(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : "; ") + item;
    return out;
}

std::string MessageList(const TutorialLog& tutorial) {
    std::string out;
    for (const TutorialLog::Message& message : tutorial.messages)
        out += (out.empty() ? "" : ",") + std::to_string(message.number);
    return out;
}

std::int64_t CountWindows(const std::string& className) {
    std::int64_t count = 0;
    for (HWND window = nullptr;
         (window = FindWindowExA(nullptr, window, className.c_str(), nullptr));)
        ++count;
    return count;
}

POINT Pointer(const Runtime& runtime) {
    POINT pointer = {};
    GetCursorPos(&pointer);
    const POINT origin = runtime.PresentationOrigin();
    return {pointer.x - origin.x, pointer.y - origin.y};
}

const TutorialLog::Message* LastMessage(const Runtime& runtime) {
    const auto& messages = runtime.tutorial().messages;
    return messages.empty() ? nullptr : &messages.back();
}

// The values the runtime provides, in the order the README lists them. A name ending in a dot
// takes a suffix: "Windows.CLASS".
struct ProvidedValue {
    const char* name;
    Value (*read)(Runtime& runtime, const std::string& name);
};

const ProvidedValue kProvided[] = {
    {"WindowLeft",
     [](Runtime& r, const std::string&) { return Value::Of(r.PresentationOrigin().x); }},
    {"WindowTop",
     [](Runtime& r, const std::string&) { return Value::Of(r.PresentationOrigin().y); }},
    {"MainWindow", [](Runtime& r, const std::string&) { return Handle(r.mainWindow()); }},
    {"PresentationWindow",
     [](Runtime& r, const std::string&) { return Handle(r.presentationWindow()); }},
    {"TutorialWindow", [](Runtime& r, const std::string&) { return Handle(r.tutorialWindow()); }},
    {"FocusWindow", [](Runtime&, const std::string&) { return Handle(GetFocus()); }},
    {"ForegroundWindow",
     [](Runtime&, const std::string&) { return Handle(GetForegroundWindow()); }},
    {"Windows.",
     [](Runtime&, const std::string& name) { return Value::Of(CountWindows(name.substr(8))); }},
    {"PointerX", [](Runtime& r, const std::string&) { return Value::Of(Pointer(r).x); }},
    {"PointerY", [](Runtime& r, const std::string&) { return Value::Of(Pointer(r).y); }},
    {"Colour.Highlight",
     [](Runtime&, const std::string&) { return Value::Of(Rgb(GetSysColor(COLOR_HIGHLIGHT))); }},
    {"Colour.HighlightText",
     [](Runtime&, const std::string&) { return Value::Of(Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT))); }},
    {"MessageBoxes",
     [](Runtime& r, const std::string&) { return Value::Of(Joined(r.MessageBoxes())); }},
    {"Tutorial.count",
     [](Runtime& r, const std::string&) {
         return Value::Of(static_cast<std::int64_t>(r.tutorial().messages.size()));
     }},
    {"Tutorial.messages",
     [](Runtime& r, const std::string&) { return Value::Of(MessageList(r.tutorial())); }},
    {"Tutorial.message",
     [](Runtime& r, const std::string&) {
         const auto* m = LastMessage(r);
         return Value::Of(m ? m->number : 0);
     }},
    {"Tutorial.wParam",
     [](Runtime& r, const std::string&) {
         const auto* m = LastMessage(r);
         return Value::Of(m ? static_cast<std::int64_t>(m->wParam) : 0);
     }},
    {"Tutorial.lParam",
     [](Runtime& r, const std::string&) {
         const auto* m = LastMessage(r);
         return Value::Of(m ? static_cast<std::int64_t>(m->lParam) : 0);
     }},
    {"Tutorial.text1",
     [](Runtime& r, const std::string&) { return Value::Of(r.tutorial().texts[0]); }},
    {"Tutorial.text2",
     [](Runtime& r, const std::string&) { return Value::Of(r.tutorial().texts[1]); }},
    {"Tutorial.text3",
     [](Runtime& r, const std::string&) { return Value::Of(r.tutorial().texts[2]); }},
    {"Tutorial.first",
     [](Runtime& r, const std::string&) {
         return Value::Of(static_cast<std::int64_t>(r.tutorial().first));
     }},
    {"Tutorial.number",
     [](Runtime& r, const std::string&) { return Value::Of(r.tutorial().number); }},
    {"Tutorial.recordSize",
     [](Runtime& r, const std::string&) { return Value::Of(r.tutorial().recordSize); }},
    {"Tutorial.textSizes",
     [](Runtime& r, const std::string&) { return Value::Of(r.tutorial().textSizes); }},
    {"Tutorial.error",
     [](Runtime& r, const std::string&) { return Value::Of(r.tutorial().error); }},
};

class Services : public HostServices {
public:
    Services(Runtime* runtime, std::string scriptFolder)
        : runtime_(runtime), scriptFolder_(std::move(scriptFolder)) {}

    void BeginStatement(const Statement& statement) override {
        currentLine = statement.line;
        currentColumn = statement.column;
        StartStatement(statementLimit);
        runtime_->Pump(0);  // the runtime's loop runs between the steps of a course
    }

    bool LoadExtension(const std::string& name, bool module, std::string* error) override {
        std::string path;
        if (!FindExtension(name, &path, error))
            return false;
        return module ? extensions_.LoadModule(path, error) : extensions_.Load(path, error);
    }

    ExtensionLookup LookUpExtension(const std::string& name, bool module,
                                    std::vector<FunctionDescriptor>* functions,
                                    std::string* error) override {
        std::string path;
        if (!FindExtension(name, &path, error))
            return ExtensionLookup::Missing;
        // What cannot be read here the load itself reports, in its place in the run.
        std::string unread;
        return module || ReadDescriptorsOfFile(path, functions, &unread)
                   ? ExtensionLookup::Read
                   : ExtensionLookup::Unreadable;
    }

    bool PathExists(const std::string& path, bool folder, std::string* full) override {
        *full = FullPath(path);
        const DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               !(attributes & FILE_ATTRIBUTE_DIRECTORY) == !folder;
    }

    // The extensions' functions, then the runtime's own: Pixel(x, y), the colour of the screen
    // at a presentation point as 0xRRGGBB.
    const FunctionDescriptor* FindFunction(const std::string& name) override {
        if (const ExtensionFunction* function = extensions_.Find(name))
            return &function->descriptor;
        return name == pixel_.name ? &pixel_ : nullptr;
    }

    std::vector<std::string> FunctionNames() override {
        std::vector<std::string> names = extensions_.Names();
        names.push_back(pixel_.name);
        return names;
    }

    bool CallFunction(const FunctionDescriptor& descriptor, const std::vector<Value>& args,
                      Value* result, std::string* error) override {
        const ExtensionFunction* function = extensions_.Find(descriptor.name);
        if (!function) {
            runtime_->Pump(0);
            const POINT origin = runtime_->PresentationOrigin();
            HDC screen = GetDC(nullptr);
            const COLORREF colour = GetPixel(screen, origin.x + static_cast<int>(args[0].number),
                                             origin.y + static_cast<int>(args[1].number));
            ReleaseDC(nullptr, screen);
            if (colour == CLR_INVALID) {
                *error = "the point is off the screen";
                return false;
            }
            *result = Value::Of(Rgb(colour));
            return true;
        }
        currentCall = function;
        const bool called = extensions_.Call(*function, args, result, error);
        currentCall = nullptr;
        runtime_->Pump(0);
        return called;
    }

    bool ReadProvided(const std::string& name, Value* value) override {
        for (const ProvidedValue& provided : kProvided) {
            const bool prefix = provided.name[std::strlen(provided.name) - 1] == '.';
            if (prefix ? name.compare(0, std::strlen(provided.name), provided.name) == 0 &&
                             name.size() > std::strlen(provided.name)
                       : name == provided.name) {
                *value = provided.read(*runtime_, name);
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> ProvidedNames() override {
        std::vector<std::string> names;
        for (const ProvidedValue& provided : kProvided) {
            const bool prefix = provided.name[std::strlen(provided.name) - 1] == '.';
            names.push_back(std::string(provided.name) + (prefix ? "CLASS" : ""));
        }
        return names;
    }

    bool Perform(const Statement& statement, const std::vector<Value>& args, Value* result,
                 std::string* error) override {
        auto point = [&]() {
            const POINT origin = runtime_->PresentationOrigin();
            return POINT{origin.x + static_cast<LONG>(args[0].number),
                         origin.y + static_cast<LONG>(args[1].number)};
        };
        bool done = true;
        switch (statement.command) {
        case Command::Wait: {
            const DWORD milliseconds = static_cast<DWORD>(args[0].number < 0 ? 0 : args[0].number);
            InterlockedExchange(&statementAllowance,
                                statementLimit + static_cast<LONG>(milliseconds));
            runtime_->Pump(milliseconds);
            return true;
        }
        case Command::Timeout:
            if (args[0].number < 1 || args[0].number > 3600) {
                *error = "timeout takes 1 to 3600 seconds";
                return false;
            }
            InterlockedExchange(&statementLimit, static_cast<LONG>(args[0].number * 1000));
            return true;
        case Command::Move: done = MovePointer(point(), error); break;
        case Command::Click:
        case Command::DoubleClick:
        case Command::RightClick: done = Click(statement.command, point(), error); break;
        case Command::Press: done = SendKeys(args[0].text, true, false, error); break;
        case Command::Release: done = SendKeys(args[0].text, false, true, error); break;
        case Command::Key: done = SendKeys(args[0].text, true, true, error); break;
        case Command::Type: done = TypeText(args[0].text, error); break;
        case Command::Wheel:
            done = TurnWheel(point(), static_cast<int>(args[2].number), error);
            break;
        case Command::Scroll:
            done = ScrollWindowAt(point(), static_cast<int>(args[2].number), error);
            break;
        case Command::Activate:
            return statement.word == "host" ? runtime_->ActivateHost(error)
                                            : runtime_->ActivateOther(error);
        case Command::Place: {
            const SIZE size = args.size() == 4 ? SIZE{static_cast<LONG>(args[2].number),
                                                      static_cast<LONG>(args[3].number)}
                                               : runtime_->PresentationSize();
            if (size.cx <= 0 || size.cy <= 0) {
                *error = "the presentation area needs a positive width and height";
                return false;
            }
            return runtime_->Place(
                {static_cast<LONG>(args[0].number), static_cast<LONG>(args[1].number)}, size,
                error);
        }
        case Command::Screenshot: {
            RECT area;
            if (statement.word == "screen") {
                area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            } else {
                const POINT origin = runtime_->PresentationOrigin();
                const SIZE size = runtime_->PresentationSize();
                area = {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
            }
            runtime_->Pump(50);  // let every window paint first
            return SaveScreenPng(area, args[0].text, error);
        }
        case Command::Tutorial:
            if (statement.word == "open")
                return runtime_->OpenTutorialWindow(error);
            runtime_->CloseTutorialWindow();
            return true;
        case Command::Show: runtime_->Show(args[0].text); return true;
        case Command::Window: {
            HWND window = runtime_->OpenWindow(args[1].text, error);
            *result = Handle(window);
            return window != nullptr;
        }
        default: *error = "command not available"; return false;
        }
        runtime_->Pump(kInputSettle);
        return done;
    }

private:
    // Where `load NAME` finds its file, as a full path.
    bool FindExtension(const std::string& name, std::string* path, std::string* error) {
        const std::vector<std::string> candidates =
            ExtensionCandidates(name, ProgramFolder(), scriptFolder_);
        for (const std::string& candidate : candidates) {
            if (FileExists(candidate)) {
                *path = FullPath(candidate);
                return true;
            }
        }
        *error = "cannot find " + name + " (looked for";
        for (const std::string& candidate : candidates)
            *error += " " + candidate;
        *error += ")";
        return false;
    }

    // Separate clicks of a script never merge into a double-click: the next one waits until the
    // system's double-click time has passed since the last.
    bool Click(Command command, POINT screen, std::string* error) {
        const DWORD since = GetTickCount() - lastClick_;
        const DWORD apart = GetDoubleClickTime() + 50;
        if (since < apart)
            runtime_->Pump(apart - since);
        const bool done =
            ClickAt(screen, command == Command::RightClick ? MouseButton::Right : MouseButton::Left,
                    command == Command::DoubleClick ? 2 : 1, error);
        lastClick_ = GetTickCount();
        return done;
    }

    // As a click on a scroll bar's arrow does: line scroll messages to the window at the point.
    static bool ScrollWindowAt(POINT screen, int lines, std::string* error) {
        HWND window = WindowFromPoint(screen);
        if (!window) {
            *error = "no window at the point";
            return false;
        }
        for (int i = 0; i < (lines < 0 ? -lines : lines); ++i)
            SendMessageA(window, WM_VSCROLL, lines < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        SendMessageA(window, WM_VSCROLL, SB_ENDSCROLL, 0);
        return true;
    }

    Runtime* runtime_;
    std::string scriptFolder_;
    ExtensionSet extensions_;
    DWORD lastClick_ = GetTickCount() - 10000;
    const FunctionDescriptor pixel_ = {"Pixel", 'L', "II", "colour:=Pixel(x, y)"};
};

const char kUsage[] =
    "usage: coursehost.exe SCRIPT [--log TRANSCRIPT]\n"
    "       coursehost.exe --passage FILE|FOLDER... [--png PICTURE | --html REPORT]\n"
    "                      [--answer N] [--key N] [--replace TEXT] [--size WIDTHxHEIGHT]\n"
    "                      [--font NAME,HEIGHT]\n"
    "       coursehost.exe --help | --version\n";

// Misuse: the usage on the error stream and exit code 2; asked for, it is the answer.
int Usage() {
    std::cerr << kUsage << std::flush;
    return 2;
}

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

struct PreviewOptions {
    std::vector<std::string> inputs;  // files and folders, as given
    std::string png, html, replace, font = "Arial";
    bool replacing = false;
    long answer = 0, key = 0, width = 400, height = 200, fontHeight = 16;
};

bool ParseNumber(const std::string& text, long* number) {
    char* end = nullptr;
    *number = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0';
}

bool ParsePreviewOptions(int argc, char** argv, PreviewOptions* options, std::string* error) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.compare(0, 2, "--") != 0) {
            options->inputs.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        bool good = true;
        if (arg == "--png") {
            options->png = value;
        } else if (arg == "--html") {
            options->html = value;
        } else if (arg == "--answer") {
            good = ParseNumber(value, &options->answer);
        } else if (arg == "--key") {
            good = ParseNumber(value, &options->key);
        } else if (arg == "--replace") {
            options->replace = value;
            options->replacing = true;
        } else if (arg == "--size") {
            const size_t x = value.find('x');
            good = x != std::string::npos && ParseNumber(value.substr(0, x), &options->width) &&
                   ParseNumber(value.substr(x + 1), &options->height) && options->width > 0 &&
                   options->height > 0;
        } else if (arg == "--font") {
            const size_t comma = value.rfind(',');
            good = comma != std::string::npos && comma > 0 &&
                   ParseNumber(value.substr(comma + 1), &options->fontHeight) &&
                   options->fontHeight > 0;
            if (good)
                options->font = value.substr(0, comma);
        } else {
            *error = "unknown option " + arg;
            return false;
        }
        if (!good) {
            *error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    if (options->inputs.empty()) {
        *error = "no passage file";
        return false;
    }
    if (!options->png.empty() && !options->html.empty()) {
        *error = "--png makes one picture and --html a page of them: one of the two";
        return false;
    }
    return true;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Every *.txt of a folder, in name order.
std::vector<std::string> PassagesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    const char separator = folder.find('/') != std::string::npos ? '/' : '\\';
    const bool ends = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    for (std::string& name : names)
        name = folder + (ends ? "" : std::string(1, separator)) + name;
    return names;
}

// The passages in real boxes of edit.dll, one after another on one presentation area of the
// box's size, as a course would make them; each picture is the box.
class Previewer {
public:
    explicit Previewer(const PreviewOptions& options)
        : options_(options), runtime_(&variables_) {}

    bool Start(std::string* error) {
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        const std::string dll = ProgramFolder() + "\\edit.dll";
        if (!FileExists(dll)) {
            *error = "cannot find " + dll;
            return false;
        }
        return runtime_.Create("coursehost - passages", error) &&
               runtime_.Place({40, 40}, {options_.width, options_.height}, error) &&
               extensions_.Load(dll, error);
    }

    bool Save(const std::string& passage, const std::string& png, std::string* error) {
        if (!Call("EditboxDisplay",
                  {Value::Of(FullPath(passage)), Value::Of(0), Value::Of(0),
                   Value::Of(options_.height), Value::Of(options_.width), Value::Of(options_.font),
                   Value::Of(options_.fontHeight), Value::Of(0), Value::Of(0),
                   Value::Of(options_.answer), Value::Of(options_.replace),
                   Value::Of(options_.replacing ? 1 : 0)},
                  error))
            return false;
        if (options_.key != 0 && !Call("SetKeyYellowBox", {Value::Of(options_.key)}, error))
            return false;
        runtime_.Pump(200);
        const POINT origin = runtime_.PresentationOrigin();
        const RECT area = {origin.x, origin.y, origin.x + options_.width,
                           origin.y + options_.height};
        const bool saved = SaveScreenPng(area, png, error);
        std::string ignored;
        Call("EditboxErase", {}, &ignored);
        return saved;
    }

private:
    bool Call(const char* name, const std::vector<Value>& args, std::string* error) {
        const ExtensionFunction* function = extensions_.Find(name);
        if (!function) {
            *error = std::string("edit.dll has no ") + name;
            return false;
        }
        Value result;
        const bool called = extensions_.Call(*function, args, &result, error);
        runtime_.Pump(0);
        return called;
    }

    const PreviewOptions& options_;
    VariableTable variables_;
    Runtime runtime_;
    ExtensionSet extensions_;
};

// How the pictures were made, for the page's heading.
std::string DescribeOptions(const PreviewOptions& options) {
    std::string out = std::to_string(options.width) + " by " + std::to_string(options.height) +
                      " pixels, " + options.font + " " + std::to_string(options.fontHeight);
    if (options.answer)
        out += ", answer " + std::to_string(options.answer) + " chosen";
    if (options.key)
        out += ", key " + std::to_string(options.key) + " shown";
    if (options.replacing)
        out += ", replace text " + QuoteString(options.replace);
    return out;
}

// Writes the page, with its pictures in a folder beside it (REPORT's name without its
// extension, then "-pictures").
bool WriteReport(const PreviewOptions& options, std::vector<ReportedPassage>* passages,
                 std::string* error) {
    const std::string page = options.html;
    const size_t slash = page.find_last_of("/\\");
    const std::string base = page.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string stem = base.substr(0, base.rfind('.') == 0 ? base.size() : base.rfind('.'));
    const std::string pictures = stem + "-pictures";
    const std::string pictureFolder = page.substr(0, page.size() - base.size()) + pictures;
    if (!IsFolder(pictureFolder) && !CreateDirectoryA(pictureFolder.c_str(), nullptr)) {
        *error = "cannot make the folder " + pictureFolder + ": " + SystemMessage(GetLastError());
        return false;
    }
    Previewer previewer(options);
    std::string problem;
    const bool started = previewer.Start(&problem);
    bool good = started;
    for (size_t i = 0; i < passages->size(); ++i) {
        ReportedPassage& p = (*passages)[i];
        if (p.unreadable)
            continue;
        if (!started) {
            p.problem = problem;
            continue;
        }
        char number[16];
        std::snprintf(number, sizeof number, "%03u-", static_cast<unsigned>(i + 1));
        const std::string name = number + BaseName(p.name.substr(0, p.name.rfind('.'))) + ".png";
        if (previewer.Save(p.name, pictureFolder + "\\" + name, &p.problem)) {
            p.picture = pictures + "/" + name;
            p.width = static_cast<int>(options.width);
            p.height = static_cast<int>(options.height);
        } else {
            good = false;
        }
    }
    if (!started)
        std::cerr << "coursehost: no pictures: " << problem << std::endl;
    std::ofstream out(page, std::ios::binary);
    out << PassageReportHtml(*passages, DescribeOptions(options));
    if (!out) {
        *error = "cannot write " + page;
        return false;
    }
    return good;
}

int CheckPassageCommand(int argc, char** argv) {
    PreviewOptions options;
    std::string error;
    if (!ParsePreviewOptions(argc, argv, &options, &error)) {
        std::cerr << "coursehost: " << error << std::endl;
        return Usage();
    }
    // One file alone gets the whole report; a course's worth gets a line each.
    const bool alone = options.inputs.size() == 1 && !IsFolder(options.inputs[0]);
    std::vector<std::string> files;
    int status = 0;
    for (const std::string& input : options.inputs) {
        if (!IsFolder(input)) {
            files.push_back(input);
            continue;
        }
        const std::vector<std::string> found = PassagesIn(input);
        if (found.empty()) {
            std::cerr << "coursehost: no passage (*.txt) in " << input << std::endl;
            status = 2;
        }
        files.insert(files.end(), found.begin(), found.end());
    }
    if (!options.png.empty() && files.size() != 1) {
        std::cerr << "coursehost: --png makes the picture of one passage; for " << files.size()
                  << ", --html REPORT makes a page with them all" << std::endl;
        return 2;
    }
    std::vector<ReportedPassage> passages;
    for (const std::string& file : files) {
        ReportedPassage p;
        p.name = file;
        if (!ReadPassageFile(file, &p.bytes, &error)) {
            std::cerr << "coursehost: " << error << std::endl;
            p.unreadable = true;
            p.problem = error;
            passages.push_back(p);
            status = 2;
            continue;
        }
        p.check = CheckPassage(p.bytes);
        CheckChoices(&p.check, options.answer, options.key);
        if (alone)
            std::cout << FormatPassageReport(p.check);
        std::cout << FormatPassageSummary(file, p.check) << std::flush;
        std::cerr << FormatPassageWarnings(file, p.check) << std::flush;
        status = std::max(status, p.check.warnings.empty() ? 0 : 1);
        passages.push_back(p);
    }
    if (!options.png.empty() && !passages[0].unreadable) {
        Previewer previewer(options);
        if (!previewer.Start(&error) || !previewer.Save(files[0], options.png, &error)) {
            std::cerr << "coursehost: " << error << std::endl;
            return 2;
        }
    }
    if (!options.html.empty() && !WriteReport(options, &passages, &error)) {
        if (!error.empty())
            std::cerr << "coursehost: " << error << std::endl;
        for (const ReportedPassage& p : passages)
            if (!p.unreadable && !p.problem.empty() && p.picture.empty())
                std::cerr << "coursehost: " << p.name << ": no picture: " << p.problem
                          << std::endl;
        status = 2;
    }
    return status;
}

// The parse errors, what the check before the run found and its warnings, in script order.
// False when the script must not run.
bool ReportBeforeRun(const ParsedScript& script, const std::vector<ParseError>& checked,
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
    std::string logPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--log" && i + 1 < argc)
            logPath = argv[++i];
        else if (scriptName.empty() && arg.compare(0, 2, "--") != 0)
            scriptName = arg;
        else
            return Usage();
    }
    if (scriptName.empty())
        return Usage();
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
        Services services(&runtime, FolderOf(scriptName));
        Interpreter interpreter(&services, &variables, scriptName, &std::cout, &std::cerr);
        // A course's mistakes come out before any step runs and takes its pictures.
        std::vector<ParseError> warnings;
        if (!ReportBeforeRun(script, interpreter.CheckBeforeRun(script.statements, &warnings),
                             warnings))
            return 2;
        SetUnhandledExceptionFilter(ReportCrash);
        StartStatement(statementLimit);
        if (HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr))
            CloseHandle(watchdog);
        std::string error;
        if (!runtime.Create("coursehost - " + scriptName, &error)) {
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
