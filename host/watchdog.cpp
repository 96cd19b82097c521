/*
 * Watches a script run from two sides: a thread that compares the running statement's time with
 * its allowance, and an exception filter for crashes. The script's thread stores its position, the
 * export it calls and the statement's start in the shared variables below, and both reports read
 * them. Either report prints to the error stream, puts the colours back and ends the process.
 * StartWatchdog must come first, then WatchStatement for each statement.
 */
#include "host/watchdog.h"

#include <cstdio>

#include "host/desktop_colours.h"
#include "host/paths.h"

namespace {

std::string watchedScript;
volatile int currentLine, currentColumn;
const ExtensionFunction* volatile currentCall;

// A statement that takes longer than this (beyond the time it asks to wait) holds the run up.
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
        // The clock is looked at five times a second, so a stop can come about 200 ms late.
        Sleep(200);
        const DWORD start = statementStart, allowance = statementAllowance;
        // Unsigned subtraction survives the tick counter's wrap: a start of 0xFFFFFF00 and a tick
        // of 0x100 give 0x200, or 512 ms.
        if (GetTickCount() - start > allowance) {
            std::fprintf(
                stderr,
                "%s:%d:%d: error: the statement did not finish within %ld s; the run is stopped\n",
                watchedScript.c_str(), currentLine, currentColumn, statementLimit / 1000);
            std::fflush(stderr);
            // Has to come before ExitProcess, which does not return.
            PutColoursBack();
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

// Names the export that was called and the module the fault is in, as DLL+offset.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    void* address = info->ExceptionRecord->ExceptionAddress;
    std::string where;
    if (const ExtensionFunction* call = currentCall)
        where = " in " + call->descriptor.name + " of " + BaseName(call->dll);
    HMODULE module = nullptr;
    char path[MAX_PATH] = "";
    // The flags make the call take an address inside a module instead of a name, and leave the
    // module's reference count alone. It fails for an address outside every module; the bare
    // address is printed then.
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(address), &module) &&
        GetModuleFileNameA(module, path, MAX_PATH)) {
        char offset[32];
        // A module handle is its load address: a fault at 0x10001234 in a module at 0x10000000
        // prints +0x1234.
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
                 watchedScript.c_str(), currentLine, currentColumn,
                 static_cast<unsigned long>(code), ExceptionName(code), where.c_str());
    std::fflush(stderr);
    PutColoursBack();
    ExitProcess(3);
}

}  // namespace

void StartWatchdog(const std::string& scriptName) {
    watchedScript = scriptName;
    SetUnhandledExceptionFilter(ReportCrash);
    // Must run before the thread starts: with start and allowance still 0, its first check would
    // end the run.
    StartStatement(statementLimit);
    // Closing the handle does not end the thread. If no thread can be made, the crash report still
    // works.
    if (HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr))
        CloseHandle(watchdog);
}

void WatchStatement(int line, int column) {
    currentLine = line;
    currentColumn = column;
    StartStatement(statementLimit);
}

void AllowLonger(DWORD milliseconds) {
    // Replaces the allowance and leaves the start alone. Waits do not add up: with a limit of
    // 60000, calls with 1000 and then 2000 leave 62000.
    InterlockedExchange(&statementAllowance, statementLimit + static_cast<LONG>(milliseconds));
}

void SetStatementLimit(LONG milliseconds) {
    // The statement under way keeps its allowance; the new limit counts from the next
    // StartStatement or AllowLonger.
    InterlockedExchange(&statementLimit, milliseconds);
}

const ExtensionFunction* WatchCall(const ExtensionFunction* function) {
    // The caller hands this back when its call ends. If B is called inside A, WatchCall(B) returns
    // A, and WatchCall(A) afterwards makes A the watched one again.
    const ExtensionFunction* before = currentCall;
    currentCall = function;
    return before;
}
