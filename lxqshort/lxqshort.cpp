// lxqshort: the course's line to the tutorial window, host window management and companion
// paths. No state: every call stands alone.
#include <windows.h>

#include "frame/host_protocol.h"
#include "frame/movable.h"
#include "frame/scratch.h"
#include "frame/tutorial_protocol.h"
#include "lxqshort/lxq_rules.h"

namespace {

const int FOCUS_CLASS_BLOCK = 255;  // at most 253 characters are read into it
const int ENUM_CLASS_BLOCK = 30;    // at most 28

HWND FindTutorialWindow() {
    return FindWindowA(TUTORIAL_WINDOW_CLASS, nullptr);
}

void TellTutorialWindow(UINT message, LPARAM lParam) {
    if (HWND tutorial = FindTutorialWindow())
        SendMessageA(tutorial, message, 0, lParam);
}

void FreeBlocks(HGLOBAL* handles, int count) {
    for (int i = 0; i < count; ++i)
        FreeBlock(&handles[i]);
}

// A companion path result: 255 bytes, unlocked; 0 when the heap refuses the block.
HGLOBAL CompanionFile(const char* moduleName) {
    ScratchBlock block;
    if (!TakeScratch(&block, COMPANION_BLOCK_SIZE))
        return nullptr;
    char fileName[COMPANION_BLOCK_SIZE] = {};
    if (HMODULE module = GetModuleHandleA(moduleName)) {
        // Older systems leave a cut name unterminated: the last byte stays NUL.
        GetModuleFileNameA(module, fileName, COMPANION_PATH_LIMIT + 1);
        fileName[COMPANION_PATH_LIMIT] = '\0';
    }
    CompanionPathText(fileName, block.text);
    return HandOverScratch(&block);
}

}  // namespace

extern "C" void WINAPI MakeThisWindowActive(HWND window) {
    if (!IsWindow(window))
        return;
    SetForegroundWindow(window);
    SetFocus(window);
    BringWindowToTop(window);
    SetActiveWindow(window);
}

extern "C" void WINAPI TutStarted(HWND window) {
    MakeThisWindowActive(window);
    TellTutorialWindow(FLAREMSG_TUTSTARTED, reinterpret_cast<LPARAM>(window));
}

extern "C" void WINAPI TutFinished() {
    TellTutorialWindow(FLAREMSG_TUTFINISHED, 0);
}

extern "C" BOOL CALLBACK killAllOldAPWenum(HWND window, LPARAM keep) {
    if (window != *reinterpret_cast<HWND*>(keep) &&
        ScratchClassNameIs(window, ENUM_CLASS_BLOCK, ENUM_CLASS_BLOCK - 1, HOST_MAIN_CLASS))
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

extern "C" void WINAPI KillAllOldPackagedAPWwindows(HWND keep) {
    if (!IsWindow(keep))
        return;
    // Closing while a presentation has the focus would pull the course from under it.
    if (ScratchClassNameIs(GetFocus(), FOCUS_CLASS_BLOCK, FOCUS_CLASS_BLOCK - 1, HOST_PRESENTATION_CLASS))
        return;
    EnumWindows(killAllOldAPWenum, reinterpret_cast<LPARAM>(&keep));
}

extern "C" HGLOBAL WINAPI Get32BitCommandLine() {
    const char* commandLine = GetCommandLineA();
    ScratchBlock block;
    if (!TakeScratch(&block, lstrlenA(commandLine) + 4))
        return nullptr;
    CommandLineArguments(commandLine, block.text);
    return HandOverScratch(&block);
}

extern "C" void WINAPI TP_WriteEPR(HWND first, const char* text1, const char* text2,
                                   const char* text3, LONG number) {
    HWND tutorial = FindTutorialWindow();
    if (!tutorial)
        return;
    // texts[0..2], then the record: all four pass to the tutorial window, or none does.
    HGLOBAL blocks[4] = {};
    const char* texts[3] = {text1, text2, text3};
    for (int i = 0; i < 3; ++i) {
        blocks[i] = NewTextBlockOfSize(RecordText(texts[i]), RecordTextBlockSize(texts[i]));
        if (!blocks[i]) {
            FreeBlocks(blocks, i);
            return;
        }
    }
    ScratchBlock recordBlock;
    if (!TakeScratch(&recordBlock, sizeof(PerformanceRecord))) {
        FreeBlocks(blocks, 3);
        return;
    }
    auto* record = reinterpret_cast<PerformanceRecord*>(recordBlock.text);
    record->text1 = blocks[0];
    record->text2 = blocks[1];
    record->text3 = blocks[2];
    record->first = first;
    record->number = number;
    blocks[3] = HandOverScratch(&recordBlock);
    SendMessageA(tutorial, FLAREMSG_WRITEEPR, 0, reinterpret_cast<LPARAM>(blocks[3]));
}

extern "C" void WINAPI writeEPR_TPF(HWND, const char*) {
}

extern "C" HGLOBAL WINAPI GetLOGBOOKfile() {
    return CompanionFile("LOGBOOK.DLL");
}

extern "C" HGLOBAL WINAPI GetLEXIQDLLfile() {
    return CompanionFile("LEXIQ.DLL");
}

extern "C" LRESULT CALLBACK tpPassToExeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
