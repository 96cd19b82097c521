/*
 * Carries out a course script's statements against the runtime: loads extensions, looks up and
 * calls functions, and turns input, window and picture commands into calls on the runtime and the
 * input helpers. Function lookup and calls ask the loaded extensions first, so an extension's
 * function hides a runtime function of the same name. Commands arrive in one switch with their
 * arguments already evaluated. The message loop is pumped between steps and after input, so the
 * windows can react before the script goes on.
 */
#include "host/script_services.h"

#include "host/box_points.h"
#include "host/desktop_colours.h"
#include "host/files.h"
#include "host/input.h"
#include "host/paths.h"
#include "host/provided_values.h"
#include "host/runtime_functions.h"
#include "host/screenshot.h"
#include "host/watchdog.h"

namespace {

// After input the windows need the message loop to see it.
const DWORD kInputSettle = 100;

}  // namespace

// The runtime is held as a bare pointer and not deleted here, so it must outlive this object.
ScriptServices::ScriptServices(Runtime* runtime, std::string scriptFolder)
    : runtime_(runtime), scriptFolder_(std::move(scriptFolder)) {}

void ScriptServices::BeginStatement(const Statement& statement) {
    // The position is handed over before the pump, so whatever the pump sets off falls under this
    // statement and not the previous one.
    WatchStatement(statement.line, statement.column);
    runtime_->Pump(0);  // the runtime's loop runs between the steps of a course
}

bool ScriptServices::LoadExtension(const std::string& name, bool module, std::string* error) {
    std::string path;
    if (!FindExtension(name, &path, error))
        return false;
    return module ? extensions_.LoadModule(path, error) : extensions_.Load(path, error);
}

ExtensionLookup ScriptServices::LookUpExtension(const std::string& name, bool module,
                                std::vector<FunctionDescriptor>* functions,
                                std::string* error) {
    std::string path;
    if (!FindExtension(name, &path, error))
        return ExtensionLookup::Missing;
    // What cannot be read here the load itself reports, in its place in the run.
    std::string unread;
    // For a module the descriptor read is skipped, and the result is Read with `functions` left
    // untouched.
    return module || ReadDescriptorsOfFile(path, functions, &unread)
               ? ExtensionLookup::Read
               : ExtensionLookup::Unreadable;
}

// `full` is filled in even when the path does not exist, so a caller can name the place in a
// message.
bool ScriptServices::PathExists(const std::string& path, bool folder, std::string* full) {
    *full = FullPath(path);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Both sides are negated to turn them into plain booleans: the directory bit is 0x10, not 1,
    // and could not be compared with `folder` directly.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY) == !folder;
}

// The extensions' functions, then the runtime's own.
const FunctionDescriptor* ScriptServices::FindFunction(const std::string& name) {
    if (const ExtensionFunction* function = extensions_.Find(name))
        return &function->descriptor;
    for (const FunctionDescriptor& own : RuntimeFunctions())
        if (name == own.name)
            return &own;
    return nullptr;
}

std::vector<std::string> ScriptServices::FunctionNames() {
    // A name that both an extension and the runtime have appears twice in the list.
    std::vector<std::string> names = extensions_.Names();
    for (const FunctionDescriptor& own : RuntimeFunctions())
        names.push_back(own.name);
    return names;
}

bool ScriptServices::CallFunction(const FunctionDescriptor& descriptor, const std::vector<Value>& args,
                  Value* result, std::string* error) {
    // Looked up again by name, because a descriptor alone does not tell whether an extension or
    // the runtime provides the function.
    const ExtensionFunction* function = extensions_.Find(descriptor.name);
    if (!function)
        return CallRuntimeFunction(*runtime_, descriptor.name, args, result, error);
    // The call watched until now is kept and put back afterwards, also after a failure: a handler
    // may call a function while an outer extension call is still running.
    const ExtensionFunction* outer = WatchCall(function);
    const bool called = extensions_.Call(*function, args, result, error);
    WatchCall(outer);
    runtime_->Pump(0);
    return called;
}

bool ScriptServices::ReadProvided(const std::string& name, Value* value) {
    return ReadProvidedValue(*runtime_, name, value);
}

std::vector<std::string> ScriptServices::ProvidedNames() {
    return ProvidedValueNames();
}

bool ScriptServices::Perform(const Statement& statement, const std::vector<Value>& args, Value* result,
             std::string* error) {
    // A lambda, so the two arguments are read only by commands that have them; `key` has just one.
    // With the presentation area at (100, 50), `move 10, 20` gives screen point (110, 70).
    auto point = [&]() {
        const POINT origin = runtime_->PresentationOrigin();
        return POINT{origin.x + static_cast<LONG>(args[0].number),
                     origin.y + static_cast<LONG>(args[1].number)};
    };
    // At a character of the box: one pixel into it, half its line down, where a click
    // puts the caret before it.
    POINT target = {};
    if (statement.word == kCharWord) {
        int lineHeight = 0;
        // Waiting messages are handled first, so the character is located in the box as it now
        // stands.
        runtime_->Pump(0);
        if (!CharacterPlace(runtime_->mainWindow(), static_cast<long>(args[0].number), &target,
                            &lineHeight, error))
            return false;
        target.x += 1;
        target.y += lineHeight / 2;
    }
    auto at = [&]() { return statement.word == kCharWord ? target : point(); };
    bool done = true;
    switch (statement.command) {
    case Command::Wait: {
        // A negative wait counts as 0; cast straight to the unsigned DWORD it would become a wait
        // of weeks.
        const DWORD milliseconds = static_cast<DWORD>(args[0].number < 0 ? 0 : args[0].number);
        // The extra time is granted before the pump, so that a long wait is not taken for a
        // statement that hangs.
        AllowLonger(milliseconds);
        runtime_->Pump(milliseconds);
        return true;
    }
    case Command::Timeout:
        // The upper bound also keeps the product in range: 3600 seconds are 3,600,000
        // milliseconds, which fits a LONG.
        if (args[0].number < 1 || args[0].number > 3600) {
            *error = "timeout takes 1 to 3600 seconds";
            return false;
        }
        SetStatementLimit(static_cast<LONG>(args[0].number * 1000));
        return true;
    // The pointer, key, wheel and scroll commands leave by `break` to reach the settling pump at
    // the end; the other cases return on their own.
    case Command::Move: done = MovePointer(at(), error); break;
    case Command::Click:
    case Command::DoubleClick:
    case Command::RightClick: done = Click(statement.command, at(), error); break;
    // The two flags are key down and key up: press sends only the first, release only the second,
    // key both.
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
        // With only X and Y given the area keeps its present size and just moves.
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
            // Right and bottom lie one past the last pixel: origin (100, 50) and size 640 by 480
            // give (100, 50, 740, 530).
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
        *result = HandleValue(window);
        return window != nullptr;
    }
    case Command::Scheme: return UseColourScheme(args[0].text, error);
    case Command::BoxColours:
        // `boxcolours default` has no arguments, so zeros fill the places and the first parameter
        // says that no colours are set.
        SetBoxColours(statement.word != "default", args.empty() ? 0 : args[0].number,
                      args.empty() ? 0 : args[1].number);
        return true;
    // Statements such as assignments, prints, expects and handlers have no case here and end up in
    // this error.
    default: *error = "command not available"; return false;
    }
    // Runs after failed input too, since part of it may already have been sent.
    runtime_->Pump(kInputSettle);
    return done;
}

// Where `load NAME` finds its file, as a full path.
bool ScriptServices::FindExtension(const std::string& name, std::string* path, std::string* error) {
    const std::vector<std::string> candidates =
        ExtensionCandidates(name, ProgramFolder(), scriptFolder_);
    // The first candidate that exists wins, so the order of the list decides between files of the
    // same name.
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
bool ScriptServices::Click(Command command, POINT screen, std::string* error) {
    // Unsigned subtraction stays right when the tick count wraps to 0. With a double-click time of
    // 500 and the last click 200 ms ago, the pump below runs for 550 - 200 = 350 ms.
    const DWORD since = GetTickCount() - lastClick_;
    const DWORD apart = GetDoubleClickTime() + 50;
    if (since < apart)
        runtime_->Pump(apart - since);
    const bool done =
        ClickAt(screen, command == Command::RightClick ? MouseButton::Right : MouseButton::Left,
                command == Command::DoubleClick ? 2 : 1, error);
    // Taken after the click and whether or not it worked, so the gap is measured from the end of
    // the last attempt.
    lastClick_ = GetTickCount();
    return done;
}

// As a click on a scroll bar's arrow does: line scroll messages to the window at the point.
bool ScriptServices::ScrollWindowAt(POINT screen, int lines, std::string* error) {
    HWND window = WindowFromPoint(screen);
    if (!window) {
        *error = "no window at the point";
        return false;
    }
    // The sign picks the direction and the size the count: -3 sends SB_LINEUP three times.
    // SendMessageA returns only once the window has handled a message, so the steps stay in order.
    for (int i = 0; i < (lines < 0 ? -lines : lines); ++i)
        SendMessageA(window, WM_VSCROLL, lines < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    SendMessageA(window, WM_VSCROLL, SB_ENDSCROLL, 0);
    return true;
}
