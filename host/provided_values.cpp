/*
 * Serves read-only values by name from one table, kProvided, which pairs each name with a small
 * reader function. ReadProvidedValue walks the table and calls the matching reader, so a value is
 * fetched afresh at each request: from the Runtime, from its tutorial log or straight from
 * Windows. ProvidedValueNames walks the same table, so a new row is readable and suggested at
 * once.
 */
#include "host/provided_values.h"

#include <cstring>

Value HandleValue(HWND window) {
    // A pointer cannot be cast to a number of another width directly on every target, so it passes
    // through intptr_t, which has the pointer's own width.
    return Value::Of(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(window)));
}

std::int64_t Rgb(COLORREF colour) {
    // A COLORREF keeps red in its lowest byte, so the outer bytes change places: 0x00F0E8E0
    // becomes 0xE0E8F0.
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

namespace {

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
    // Each call goes on behind the window found last, and null ends the loop. With no parent
    // given, the search covers the top-level windows of all processes, hidden ones too.
    for (HWND window = nullptr;
         (window = FindWindowExA(nullptr, window, className.c_str(), nullptr));)
        ++count;
    return count;
}

POINT Pointer(const Runtime& runtime) {
    POINT pointer = {};
    GetCursorPos(&pointer);
    const POINT origin = runtime.PresentationOrigin();
    // Relative to the presentation area, so negative when the pointer is left of it or above it.
    return {pointer.x - origin.x, pointer.y - origin.y};
}

const TutorialLog::Message* LastMessage(const Runtime& runtime) {
    const auto& messages = runtime.tutorial().messages;
    // Points into the log's own vector: use it at once, since the next message or a reset of the
    // log can invalidate it.
    return messages.empty() ? nullptr : &messages.back();
}

// The values the runtime provides, in the order the README lists them. A name ending in a dot
// takes a suffix: "Windows.CLASS".
struct ProvidedValue {
    const char* name;
    // Gets the whole requested name, so a reader with a suffix must cut the prefix off itself.
    Value (*read)(Runtime& runtime, const std::string& name);
};

// The "Windows." reader drops the 8 characters of its own prefix; renaming that row means changing
// the 8 as well. FocusWindow sees only windows of the calling thread's input queue and gives 0
// otherwise, while ForegroundWindow covers the whole desktop.
const ProvidedValue kProvided[] = {
    {"WindowLeft",
     [](Runtime& r, const std::string&) { return Value::Of(r.PresentationOrigin().x); }},
    {"WindowTop",
     [](Runtime& r, const std::string&) { return Value::Of(r.PresentationOrigin().y); }},
    {"MainWindow", [](Runtime& r, const std::string&) { return HandleValue(r.mainWindow()); }},
    {"PresentationWindow",
     [](Runtime& r, const std::string&) { return HandleValue(r.presentationWindow()); }},
    {"TutorialWindow", [](Runtime& r, const std::string&) { return HandleValue(r.tutorialWindow()); }},
    {"FocusWindow", [](Runtime&, const std::string&) { return HandleValue(GetFocus()); }},
    {"ForegroundWindow",
     [](Runtime&, const std::string&) { return HandleValue(GetForegroundWindow()); }},
    {"Windows.",
     [](Runtime&, const std::string& name) { return Value::Of(CountWindows(name.substr(8))); }},
    {"PointerX", [](Runtime& r, const std::string&) { return Value::Of(Pointer(r).x); }},
    {"PointerY", [](Runtime& r, const std::string&) { return Value::Of(Pointer(r).y); }},
    {"Colour.Highlight",
     [](Runtime&, const std::string&) { return Value::Of(Rgb(GetSysColor(COLOR_HIGHLIGHT))); }},
    {"Colour.HighlightText",
     [](Runtime&, const std::string&) { return Value::Of(Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT))); }},
    {"Colour.Window",
     [](Runtime&, const std::string&) { return Value::Of(Rgb(GetSysColor(COLOR_WINDOW))); }},
    {"Colour.WindowText",
     [](Runtime&, const std::string&) { return Value::Of(Rgb(GetSysColor(COLOR_WINDOWTEXT))); }},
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
         // 0 stands for "no message yet", here and for the two parameters below.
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

// A name of the table ending in a dot takes a suffix.
bool IsPrefix(const ProvidedValue& provided) {
    // Needs a name of at least one character, as it looks at the last one.
    return provided.name[std::strlen(provided.name) - 1] == '.';
}

}  // namespace

bool ReadProvidedValue(Runtime& runtime, const std::string& name, Value* value) {
    for (const ProvidedValue& provided : kProvided) {
        const size_t length = std::strlen(provided.name);
        // A prefix needs something behind it: "Windows.Edit" matches, the bare "Windows." does
        // not. When nothing matches, *value keeps what it held.
        if (IsPrefix(provided) ? name.compare(0, length, provided.name) == 0 && name.size() > length
                               : name == provided.name) {
            *value = provided.read(runtime, name);
            return true;
        }
    }
    return false;
}

std::vector<std::string> ProvidedValueNames() {
    std::vector<std::string> names;
    for (const ProvidedValue& provided : kProvided)
        names.push_back(std::string(provided.name) + (IsPrefix(provided) ? "CLASS" : ""));
    return names;
}
