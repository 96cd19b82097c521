// Every host variable the box assigns: what the course learns of the examinee's doing.
#include "edit/monitor.h"

#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/key_filter.h"
#include "edit/scroll_rules.h"
#include "frame/host_access.h"
#include "frame/movable.h"

void PublishScrollState() {
    RECT rect = {};
    AskControl(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    // The control turns the passage's end position into a line number, zero-based like the first
    // visible line below, so both can go into one calculation.
    const int lastLine =
        static_cast<int>(AskControl(EM_LINEFROMCHAR, BlockTextLength(Box.passageText), 0));
    const int firstVisible =
        static_cast<int>(AskControl(EM_GETFIRSTVISIBLELINE, 0, 0));
    const ScrollState state =
        ComputeScrollState(rect.bottom - rect.top, Box.lineHeight, lastLine, firstVisible);

    HostAssignments batch;
    BeginHostAssignments(&batch, Box.hostWindow, STRING_BLOCK_SIZE);
    AssignHostString(&batch, "scrollMonitor", state.monitor);
    AssignHostNumber(&batch, "scrollTopLine", state.topLine);
    AssignHostNumber(&batch, "scrollBottomLine", state.bottomLine);
    EndHostAssignments(&batch);
}

void PublishBadClick() {
    SetHostNumber(Box.hostWindow, "scrollBadClick", 1);
}

void PublishCurrentAnswer(int n) {
    SetHostNumber(Box.hostWindow, "currentAnswer", n);
}

// Reports only a change: it returns early when both fields already hold v. After EssayBoxHitNext
// has cleared typeSinceNext, the next call with 1 publishes again although monitorEssayBox is
// still 1. Both fields are set before publishing because PublishEssayActivity reads them from Box.
void NoteEssayActivity(int v) {
    if (Box.monitorEssayBox == v && Box.typeSinceNext == v)
        return;
    Box.monitorEssayBox = v;
    Box.typeSinceNext = v;
    PublishEssayActivity();
}

void PublishEssayActivity() {
    // Both as they are now: a course handler run inside the first assignment may erase the
    // box, and the report still tells what the key did.
    const int monitor = Box.monitorEssayBox;
    const int typeSinceNext = Box.typeSinceNext;
    HostAssignments batch;
    BeginHostAssignments(&batch, Box.hostWindow);
    AssignHostNumber(&batch, "MonitorEssayBox", monitor);
    AssignHostNumber(&batch, "EssayBoxTypeSinceNext", typeSinceNext);
    EndHostAssignments(&batch);
}

// The hit count goes out as Box holds it, so a press must be counted before this call to show in
// the report. The mask keeps the key's low 16 bits: -1 would go out as 65535.
void PublishArrowKey(int key) {
    HostAssignments batch;
    BeginHostAssignments(&batch, Box.hostWindow);
    AssignHostNumber(&batch, "MonitorDumbArrowHit", Box.dumbArrowHits);
    AssignHostNumber(&batch, "MonitorLastKey", key & 0xFFFF);
    EndHostAssignments(&batch);
}

void PublishEssaySelection(HWND window) {
    const Selection selection = ReadSelection(window);
    HostAssignments batch;
    BeginHostAssignments(&batch, Box.hostWindow);
    AssignHostNumber(&batch, "EssayBoxSelLow", selection.start);
    AssignHostNumber(&batch, "EssayBoxSelHi", selection.end);
    EndHostAssignments(&batch);
}

// Returns 1 when the key was reported. For other keys it returns 0 and assigns nothing, so the
// host variable keeps the last reported key. The text must fit the four bytes, terminator
// included.
int PublishEssayKey(HWND, int key) {
    if (!IsReportedEssayKey(key))
        return 0;
    char text[4];
    EssayKeyText(key, text);
    SetHostString(Box.hostWindow, "EssayBoxLastKey", text);
    return 1;
}

// Clears only typeSinceNext and leaves monitorEssayBox as it was; the host gets both values before
// the focus call.
extern "C" void WINAPI EssayBoxHitNext() {
    Box.typeSinceNext = 0;
    PublishEssayActivity();
    EditBoxSetFocus();
}
