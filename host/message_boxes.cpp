// The message-box watcher: records every message box on the runtime's thread and closes it, so
// that no box holds a run up.
#include "host/runtime.h"

std::vector<std::string> Runtime::MessageBoxes() {
    EnterCriticalSection(&boxLock_);
    std::vector<std::string> boxes = boxes_;
    LeaveCriticalSection(&boxLock_);
    return boxes;
}

DWORD WINAPI Runtime::WatchMessageBoxes(LPVOID parameter) {
    auto* self = static_cast<Runtime*>(parameter);
    for (;;) {
        Sleep(50);
        EnumThreadWindows(self->threadId_, CloseMessageBox, reinterpret_cast<LPARAM>(self));
    }
}

BOOL CALLBACK Runtime::CloseMessageBox(HWND window, LPARAM parameter) {
    auto* self = reinterpret_cast<Runtime*>(parameter);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    auto seen = self->seen_.begin();
    while (seen != self->seen_.end() && seen->first != window)
        ++seen;
    if (seen == self->seen_.end()) {
        char caption[256] = "", text[1024] = "";
        GetWindowTextA(window, caption, sizeof caption);
        // The message box's text control; its thread may be busy, so no waiting for ever.
        DWORD_PTR copied = 0;
        SendMessageTimeoutA(GetDlgItem(window, 0xFFFF), WM_GETTEXT, sizeof text,
                            reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &copied);
        EnterCriticalSection(&self->boxLock_);
        self->boxes_.push_back(std::string(caption) + ": " + text);
        LeaveCriticalSection(&self->boxLock_);
        self->seen_.push_back({window, 0});
        seen = self->seen_.end() - 1;
    }
    // OK first; a box without one gets Cancel, then No.
    static const WPARAM answers[] = {IDOK, IDCANCEL, IDNO};
    if (seen->second < 3)
        PostMessageA(window, WM_COMMAND, answers[seen->second++], 0);
    return TRUE;
}
