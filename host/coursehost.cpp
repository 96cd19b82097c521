// coursehost: a stand-in for the closed course runtime. Runs a course script: loads extension
// DLLs through their descriptors, calls their functions, answers their variable messages, plays
// input to the windows, takes pictures and checks expectations.
//
//   coursehost.exe SCRIPT [--log TRANSCRIPT]
//
// Exit code 0 when every expect held, 1 when one failed, 2 when the script stopped at an
// error, 3 when an extension crashed the process.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/extensions.h"
#include "host/input.h"
#include "host/interpreter.h"
#include "host/paths.h"
#include "host/runtime.h"
#include "host/screenshot.h"

namespace {

// After input the windows need the message loop to see it.
const DWORD kInputSettle = 100;

std::string scriptName;
int currentLine;

// A statement that takes longer than this (beyond the time it asks to wait) holds the run up,
// in a menu's or a dialog's own loop for instance: the run is stopped with the line.
volatile LONG statementLimit = 60000;
volatile LONG statementStart;
volatile LONG statementAllowance;

DWORD WINAPI Watchdog(LPVOID) {
    for (;;) {
        Sleep(200);
        const DWORD start = statementStart, allowance = statementAllowance;
        if (GetTickCount() - start > allowance) {
            std::fprintf(stderr, "%s:%d: error: the statement did not finish within %ld s; the run is stopped\n",
                         scriptName.c_str(), currentLine, statementLimit / 1000);
            std::fflush(stderr);
            ExitProcess(2);
        }
    }
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    std::fprintf(stderr, "%s:%d: error: exception 0x%08lX at %p; the run is stopped\n",
                 scriptName.c_str(), currentLine,
                 static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                 info->ExceptionRecord->ExceptionAddress);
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

class Services : public HostServices {
public:
    Services(Runtime* runtime, std::string scriptFolder)
        : runtime_(runtime), scriptFolder_(std::move(scriptFolder)) {}

    void BeginStatement(const Statement& statement) override {
        currentLine = statement.line;
        InterlockedExchange(&statementAllowance, statementLimit);
        InterlockedExchange(&statementStart, static_cast<LONG>(GetTickCount()));
        runtime_->Pump(0);  // the runtime's loop runs between the steps of a course
    }

    bool LoadExtension(const std::string& name, bool module, std::string* error) override {
        const std::vector<std::string> candidates =
            ExtensionCandidates(name, ProgramFolder(), scriptFolder_);
        for (const std::string& candidate : candidates) {
            if (FileExists(candidate))
                return module ? extensions_.LoadModule(FullPath(candidate), error)
                              : extensions_.Load(FullPath(candidate), error);
        }
        *error = "cannot find " + name + " (looked for";
        for (const std::string& candidate : candidates)
            *error += " " + candidate;
        *error += ")";
        return false;
    }

    // The extensions' functions, then the runtime's own: Pixel(x, y), the colour of the screen
    // at a presentation point as 0xRRGGBB.
    const FunctionDescriptor* FindFunction(const std::string& name) override {
        if (const ExtensionFunction* function = extensions_.Find(name))
            return &function->descriptor;
        return name == pixel_.name ? &pixel_ : nullptr;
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
        const bool called = extensions_.Call(*function, args, result, error);
        runtime_->Pump(0);
        return called;
    }

    bool ReadProvided(const std::string& name, Value* value) override {
        const POINT origin = runtime_->PresentationOrigin();
        const TutorialLog& tutorial = runtime_->tutorial();
        const TutorialLog::Message* last =
            tutorial.messages.empty() ? nullptr : &tutorial.messages.back();
        if (name == "WindowTop")
            *value = Value::Of(origin.y);
        else if (name == "WindowLeft")
            *value = Value::Of(origin.x);
        else if (name == "MainWindow")
            *value = Handle(runtime_->mainWindow());
        else if (name == "PresentationWindow")
            *value = Handle(runtime_->presentationWindow());
        else if (name == "TutorialWindow")
            *value = Handle(runtime_->tutorialWindow());
        else if (name == "FocusWindow")
            *value = Handle(GetFocus());
        else if (name == "ForegroundWindow")
            *value = Handle(GetForegroundWindow());
        else if (name == "Tutorial.count")
            *value = Value::Of(static_cast<std::int64_t>(tutorial.messages.size()));
        else if (name == "Tutorial.messages")
            *value = Value::Of(MessageList(tutorial));
        else if (name == "Tutorial.message")
            *value = Value::Of(last ? last->number : 0);
        else if (name == "Tutorial.wParam")
            *value = Value::Of(last ? static_cast<std::int64_t>(last->wParam) : 0);
        else if (name == "Tutorial.lParam")
            *value = Value::Of(last ? static_cast<std::int64_t>(last->lParam) : 0);
        else if (name == "Tutorial.text1")
            *value = Value::Of(tutorial.texts[0]);
        else if (name == "Tutorial.text2")
            *value = Value::Of(tutorial.texts[1]);
        else if (name == "Tutorial.text3")
            *value = Value::Of(tutorial.texts[2]);
        else if (name == "Tutorial.first")
            *value = Value::Of(static_cast<std::int64_t>(tutorial.first));
        else if (name == "Tutorial.number")
            *value = Value::Of(tutorial.number);
        else if (name == "Tutorial.recordSize")
            *value = Value::Of(tutorial.recordSize);
        else if (name == "Tutorial.textSizes")
            *value = Value::Of(tutorial.textSizes);
        else if (name == "Tutorial.error")
            *value = Value::Of(tutorial.error);
        else if (name.compare(0, 8, "Windows.") == 0)
            *value = Value::Of(CountWindows(name.substr(8)));
        else if (name == "MessageBoxes")
            *value = Value::Of(Joined(runtime_->MessageBoxes()));
        else if (name == "PointerX" || name == "PointerY") {
            POINT pointer = {};
            GetCursorPos(&pointer);
            *value = Value::Of(name == "PointerX" ? pointer.x - origin.x : pointer.y - origin.y);
        } else if (name == "Colour.Highlight")
            *value = Value::Of(Rgb(GetSysColor(COLOR_HIGHLIGHT)));
        else if (name == "Colour.HighlightText")
            *value = Value::Of(Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT)));
        else
            return false;
        return true;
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
            InterlockedExchange(&statementAllowance, statementLimit + static_cast<LONG>(milliseconds));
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
    static Value Handle(HWND window) {
        return Value::Of(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(window)));
    }

    // A colour as 0xRRGGBB, the way authors write colours.
    static std::int64_t Rgb(COLORREF colour) {
        return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }

    static std::string Joined(const std::vector<std::string>& items) {
        std::string out;
        for (const std::string& item : items)
            out += (out.empty() ? "" : "; ") + item;
        return out;
    }

    static std::string MessageList(const TutorialLog& tutorial) {
        std::string out;
        for (const TutorialLog::Message& message : tutorial.messages)
            out += (out.empty() ? "" : ",") + std::to_string(message.number);
        return out;
    }

    static std::int64_t CountWindows(const std::string& className) {
        std::int64_t count = 0;
        for (HWND window = nullptr;
             (window = FindWindowExA(nullptr, window, className.c_str(), nullptr));)
            ++count;
        return count;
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

int Usage() {
    std::cerr << "usage: coursehost.exe SCRIPT [--log TRANSCRIPT]" << std::endl;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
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
    if (script.errorLine) {
        std::cerr << scriptName << ":" << script.errorLine << ": error: " << script.error
                  << std::endl;
        return 2;
    }

    // No system dialog about a DLL that will not load: a clear error line is the answer.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
    statementAllowance = statementLimit;
    statementStart = static_cast<LONG>(GetTickCount());
    if (HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr))
        CloseHandle(watchdog);
    VariableTable variables;
    int status;
    {
        Runtime runtime(&variables);
        std::string error;
        if (!runtime.Create("coursehost - " + scriptName, &error)) {
            std::cerr << "coursehost: " << error << std::endl;
            return 2;
        }
        Services services(&runtime, FolderOf(scriptName));
        Interpreter interpreter(&services, &variables, scriptName, &std::cout, &std::cerr);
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
