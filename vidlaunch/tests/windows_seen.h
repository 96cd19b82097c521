// What the launcher's tests see of its message boxes and windows, from this process or from
// another desktop.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

inline std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The system's text for an error, without the line end it comes with.
inline std::string SystemText(DWORD error) {
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, error,
                   LANG_USER_DEFAULT, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = text ? text : "";
    LocalFree(text);
    return Trimmed(result);
}

// A message box as another thread or process sees it.
struct BoxSeen {
    HWND window = nullptr;
    std::string caption, text;
    HICON icon = nullptr;
    int buttons = 0;
};

inline BoxSeen Inspect(HWND box) {
    BoxSeen seen;
    seen.window = box;
    char text[512];
    GetWindowTextA(box, text, sizeof text);
    seen.caption = text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32];
        GetClassNameA(child, className, sizeof className);
        if (!lstrcmpiA(className, "Button")) {
            ++seen.buttons;
        } else if (!lstrcmpiA(className, "Static")) {
            if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
            } else {
                GetWindowTextA(child, text, sizeof text);
                if (*text)
                    seen.text = text;
            }
        }
    }
    return seen;
}

struct WindowSearch {
    DWORD processId;
    const char* className;
    std::vector<HWND> found;
};

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64];
    GetClassNameA(window, name, sizeof name);
    if (owner == search->processId && !lstrcmpA(name, search->className))
        search->found.push_back(window);
    return TRUE;
}

// Top-level windows of one process on a desktop (null: this thread's desktop).
inline std::vector<HWND> WindowsOf(HDESK desktop, DWORD processId, const char* className) {
    WindowSearch search{processId, className, {}};
    EnumDesktopWindows(desktop, CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
