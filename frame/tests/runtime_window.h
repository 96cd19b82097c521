// A window procedure answering the variable messages as the runtime does: reads are answered
// from `numbers` (unknown names stay unanswered), assignments and reads are recorded in order.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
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

// A request as the runtime reads it: seven machine words at lParam (on the 32-bit target 28
// bytes of 32-bit words), with the texts its name and string value words point at.
using RequestWords = std::array<std::uintptr_t, 7>;
struct RawRequest {
    RequestWords words;
    std::string name;
    std::string text;
};

struct RuntimeWindow {
    static std::vector<HostRecord> assignments;
    static std::vector<std::string> reads;
    static std::map<std::string, LONG> numbers;
    static std::vector<RawRequest> rawRequests;

    static void Clear() {
        assignments.clear();
        reads.clear();
        numbers.clear();
        rawRequests.clear();
    }

    static void RecordRawRequest(LPARAM lParam) {
        RawRequest raw;
        std::memcpy(raw.words.data(), reinterpret_cast<const void*>(lParam), sizeof raw.words);
        raw.name = reinterpret_cast<const char*>(raw.words[0]);
        if (raw.words[4] == HOSTVAR_STRING)
            raw.text = reinterpret_cast<const char*>(raw.words[5]);
        rawRequests.push_back(raw);
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* request = reinterpret_cast<HostVarRequest*>(lParam);
        if (message == HOSTMSG_GETVAR || message == HOSTMSG_SETVAR)
            RecordRawRequest(lParam);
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
inline std::vector<RawRequest> RuntimeWindow::rawRequests;
