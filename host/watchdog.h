// The watch over a script's run: a statement that holds the run up (a menu's or a dialog's own
// loop, say) stops it with its line and exit code 2; a crash stops it with the line, the export
// that was called and where the fault is, and exit code 3.
#pragma once

#include <windows.h>

#include <string>

#include "host/extensions.h"

// Installs the crash report and starts the watch; `scriptName` goes into the reports.
void StartWatchdog(const std::string& scriptName);
// A new statement at LINE:COLUMN, allowed the statement limit.
void WatchStatement(int line, int column);
// The statement under way may take `milliseconds` more than the limit (a `wait`).
void AllowLonger(DWORD milliseconds);
// How long a statement may take (the script's `timeout`), in milliseconds.
void SetStatementLimit(LONG milliseconds);
// The export being called, or null between calls: a crash is nearly always in one. Returns
// the one watched before (a handler calls exports inside another's call).
const ExtensionFunction* WatchCall(const ExtensionFunction* function);
