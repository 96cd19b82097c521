// A window procedure answering the variable messages as the runtime does: reads are answered
// from `numbers` (unknown names stay unanswered), assignments and reads are recorded in order.
#pragma once

#include <windows.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "frame/host_protocol.h"

struct HostRecord {
    std::string name;
    std::intptr_t kind;
    std::string value;
    HWND window;  // the window the message went to; not compared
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
    if (record.kind == HOSTVAR_NUMBER)
        return out << record.name << "=" << record.value;
    return out << record.name << "=\"" << record.value << "\"";
}

struct RuntimeWindow {
    static std::vector<HostRecord> assignments;
    static std::vector<std::string> reads;
    static std::map<std::string, LONG> numbers;

    static void Clear() {
        assignments.clear();
        reads.clear();
        numbers.clear();
    }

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
            // The runtime reads a 32-bit number; the upper half of a wide word is not its.
            assignments.push_back({request->name, request->kind,
                                   request->kind == HOSTVAR_NUMBER
                                       ? std::to_string(static_cast<LONG>(request->value))
                                       : HostVarText(*request),
                                   window});
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};
inline std::vector<HostRecord> RuntimeWindow::assignments;
inline std::vector<std::string> RuntimeWindow::reads;
inline std::map<std::string, LONG> RuntimeWindow::numbers;
