/*
 * Reads and assigns course variables by sending a HostVarRequest to a window with SendMessageA. A
 * read takes a scratch name block of its own. Assignments run through a batch:
 * BeginHostAssignments opens it, the Assign routines refill its name block and request for each
 * variable, and EndHostAssignments gives the block back. The single setters are batches of one.
 */
#include "frame/host_access.h"

LONG GetHostNumber(HWND window, const char* name) {
    ScratchBlock block;
    if (!TakeScratch(&block, NAME_BLOCK_SIZE))
        return 0;
    CopyToScratch(&block, name);
    HostVarRequest request = {};
    request.name = block.text;
    request.kind = HOSTVAR_NUMBER;
    request.value = 0;
    SendMessageA(window, HOSTMSG_GETVAR, 0, reinterpret_cast<LPARAM>(&request));
    // SendMessageA returns only after the window has handled the message, so the name is no longer
    // needed; the answer sits in the request on the stack.
    ReleaseScratch(&block);
    // The runtime answers with a 32-bit number; the upper half of a wide word is not its.
    return static_cast<LONG>(request.value);
}

void AddPresentationOrigin(HWND window, POINT* point) {
    const LONG top = GetHostNumber(window, "WindowTop");
    const LONG left = GetHostNumber(window, "WindowLeft");
    point->x += left;
    point->y += top;
}

void BeginHostAssignments(HostAssignments* batch, HWND window, int nameBlockSize) {
    batch->window = window;
    batch->request = HostVarRequest{};
    TakeScratch(&batch->name, nameBlockSize);
}

static void SendAssignment(HostAssignments* batch, const char* name) {
    CopyToScratch(&batch->name, name);
    batch->request.name = batch->name.text;
    SendMessageA(batch->window, HOSTMSG_SETVAR, 0, reinterpret_cast<LPARAM>(&batch->request));
}

void AssignHostNumber(HostAssignments* batch, const char* name, LONG number) {
    // A refused name block leaves the text null, and the assignment is then dropped without a
    // message.
    if (!batch->name.text)
        return;
    batch->request.kind = HOSTVAR_NUMBER;
    batch->request.value = number;
    SendAssignment(batch, name);
}

void AssignHostString(HostAssignments* batch, const char* name, const char* text) {
    ScratchBlock value;
    if (!batch->name.text || !TakeScratch(&value, STRING_BLOCK_SIZE))
        return;
    CopyToScratch(&value, text);
    batch->request.kind = HOSTVAR_STRING;
    batch->request.value = reinterpret_cast<std::intptr_t>(value.text);
    SendAssignment(batch, name);
    // The text is freed next, so the request that later assignments reuse must not keep its
    // address.
    batch->request.value = 0;
    ReleaseScratch(&value);
}

void EndHostAssignments(HostAssignments* batch) {
    ReleaseScratch(&batch->name);
}

void SetHostNumber(HWND window, const char* name, LONG number) {
    HostAssignments batch;
    BeginHostAssignments(&batch, window);
    AssignHostNumber(&batch, name, number);
    EndHostAssignments(&batch);
}

void SetHostString(HWND window, const char* name, const char* text) {
    HostAssignments batch;
    BeginHostAssignments(&batch, window);
    AssignHostString(&batch, name, text);
    EndHostAssignments(&batch);
}
