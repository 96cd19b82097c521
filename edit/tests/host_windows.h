// A small stand-in for the runtime's windows: a main window of class "ZIZMainClass" with a
// presentation child of class "ZIZ_PRS_CLASS", both answering the variable messages.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "frame/host_protocol.h"

struct HostRecord {
    std::string name;
    std::intptr_t kind;
    std::string value;
    HWND window;
    bool operator==(const HostRecord& other) const {
        return name == other.name && kind == other.kind && value == other.value;
    }
};

inline HostRecord Number(const char* name, long value) {
    return {name, HOSTVAR_NUMBER, std::to_string(value), nullptr};
}
inline HostRecord String(const char* name, const std::string& value) {
    return {name, HOSTVAR_STRING, value, nullptr};
}

inline std::ostream& operator<<(std::ostream& out, const HostRecord& record) {
    return out << record.name << (record.kind == HOSTVAR_NUMBER ? "=" : "=\"") << record.value
               << (record.kind == HOSTVAR_NUMBER ? "" : "\"");
}

struct HostWindows {
    static std::vector<HostRecord> assignments;
    static std::vector<std::string> reads;
    static std::map<std::string, LONG> numbers;

    HWND main = nullptr;
    HWND presentation = nullptr;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* request = reinterpret_cast<HostVarRequest*>(lParam);
        if (message == HOSTMSG_GETVAR) {
            reads.push_back(request->name);
            auto found = numbers.find(request->name);
            if (found != numbers.end())
                request->value = found->second;
            return 0;
        }
        if (message == HOSTMSG_SETVAR) {
            assignments.push_back({request->name, request->kind,
                                   request->kind == HOSTVAR_NUMBER
                                       ? std::to_string(static_cast<LONG>(request->value))
                                       : HostVarText(*request),
                                   window});
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    void Open(int left = 40, int top = 30) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        for (const char* name : {"ZIZMainClass", "ZIZ_PRS_CLASS"}) {
            wc.lpszClassName = name;
            RegisterClassA(&wc);
        }
        main = CreateWindowA("ZIZMainClass", "course", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             700, 560, nullptr, nullptr, wc.hInstance, nullptr);
        presentation = CreateWindowA("ZIZ_PRS_CLASS", "", WS_CHILD | WS_VISIBLE, left, top,
                                     640, 480, main, nullptr, wc.hInstance, nullptr);
        numbers = {{"WindowLeft", left}, {"WindowTop", top}};
        assignments.clear();
        reads.clear();
    }
    // Destroying an active top-level window costs wine seconds under a bare X server, so
    // tests share one pair of windows and make a new one only after a test destroyed it.
    void Ensure(int left = 40, int top = 30) {
        if (main && IsWindow(main) && presentation && IsWindow(presentation)) {
            numbers = {{"WindowLeft", left}, {"WindowTop", top}};
            assignments.clear();
            reads.clear();
            return;
        }
        Close();
        Open(left, top);
    }
    void Close() {
        if (main && IsWindow(main))
            DestroyWindow(main);
        main = presentation = nullptr;
    }
};
inline std::vector<HostRecord> HostWindows::assignments;
inline std::vector<std::string> HostWindows::reads;
inline std::map<std::string, LONG> HostWindows::numbers;

// Lets queued messages (paints, focus changes) reach their windows.
inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
