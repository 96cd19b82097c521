// Reading and assigning course variables through a window of the runtime. Finding that
// window is the caller's business.
#pragma once

#include <windows.h>

#include "frame/host_protocol.h"
#include "frame/scratch.h"

// A numeric variable; 0 when the runtime does not answer (or no scratch block could be had).
LONG GetHostNumber(HWND window, const char* name);
// Presentation coordinates to screen coordinates: reads "WindowTop", then "WindowLeft".
void AddPresentationOrigin(HWND window, POINT* point);

void SetHostNumber(HWND window, const char* name, LONG number);
void SetHostString(HWND window, const char* name, const char* text);

// Several assignments in one step share one request and one name block; the runtime still
// gets one HOSTMSG_SETVAR per variable, in the caller's order.
struct HostAssignments {
    HWND window;
    ScratchBlock name;
    HostVarRequest request;
};
void BeginHostAssignments(HostAssignments* batch, HWND window, int nameBlockSize = NAME_BLOCK_SIZE);
void AssignHostNumber(HostAssignments* batch, const char* name, LONG number);
void AssignHostString(HostAssignments* batch, const char* name, const char* text);
void EndHostAssignments(HostAssignments* batch);
