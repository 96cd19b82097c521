/*
 * Starts a hidden frame window, launches the given command line as a child and restores the
 * display when the child has ended. CVidlaunchApp::Start builds the frame and calls LaunchChild,
 * which records the screen size, changes the mode if needed, arms a timer and creates the process.
 * Each tick of OnTimer polls the process handle; a finished child, a failed start and a WM_CLOSE
 * all meet in OnClose. That path compares the screen with the recorded size, so the measuring must
 * come before the switch.
 */
#include "vidlaunch/vidlaunch.h"

#include <new>

#include "vidlaunch/launch_rules.h"

#ifndef _WIN64
static_assert(sizeof(STARTUPINFOA) == 68, "the start-up record the system expects");
#endif

namespace {

const COLORREF DIALOG_GREY = RGB(192, 192, 192);
const COLORREF DIALOG_TEXT = RGB(0, 0, 0);

}  // namespace

void CVidlaunchApp::PrepareProcess() {
    // SetErrorMode returns the previous flags, so the inner call reads them and the outer one puts
    // them back with the quiet ones added.
    SetErrorMode(SetErrorMode(0) | QUIET_ERROR_MODE);
    SetDialogColours(DIALOG_GREY, DIALOG_TEXT);
}

bool CVidlaunchApp::Start() {
    PrepareProcess();

    auto* frame = new (std::nothrow) CVidlaunchFrame;
    if (!frame)
        return false;
    SetMainWindow(frame);
    if (!frame->Create(nullptr, FRAME_STYLE_ASKED, nullptr))
        return false;
    // Though hidden, the window still receives WM_TIMER and WM_CLOSE.
    ShowWindow(frame->Window(), SW_HIDE);

    const char* childCommandLine = ChildCommandLine(GetCommandLineA());
    // An empty command line ends the start before the display mode is touched.
    if (!*childCommandLine)
        return false;
    // After a failed start the close is already under way; the loop then just ends.
    frame->LaunchChild(childCommandLine);
    return true;
}

CVidlaunchFrame::~CVidlaunchFrame() {
    if (m_hProcess)
        CloseHandle(m_hProcess);
}

const FrameWindow::MessageTable* CVidlaunchFrame::Messages() const {
    static const MessageEntry entries[] = {
        {WM_TIMER, TimerHandler<CVidlaunchFrame, &CVidlaunchFrame::OnTimer>},
        {WM_CLOSE, PlainHandler<CVidlaunchFrame, &CVidlaunchFrame::OnClose>},
        {0, nullptr},
    };
    static const MessageTable table = {&frameMessages, entries};
    return &table;
}

void CVidlaunchFrame::AdjustCreation(CREATESTRUCTA& params) {
    // 0xCF8000 & 0xFF337FFF leaves 0x030000, the two box bits.
    params.style &= FRAME_STYLE_MASK;
}

BOOL CVidlaunchFrame::EnumerateMode(DWORD number, DEVMODEA* mode) {
    return EnumDisplaySettingsA(nullptr, number, mode);
}

LONG CVidlaunchFrame::ChangeMode(DEVMODEA* mode, DWORD flags) {
    return ChangeDisplaySettingsA(mode, flags);
}

int CVidlaunchFrame::MeasureScreen(int index) {
    HDC dc = GetDC(Window());
    // A reading of 0 differs from 640 and 480, so LaunchChild then tries the switch.
    if (!dc)
        return 0;
    const int value = GetDeviceCaps(dc, index);
    ReleaseDC(Window(), dc);
    return value;
}

int CVidlaunchFrame::GetScreenWidth() {
    return MeasureScreen(HORZRES);
}

int CVidlaunchFrame::GetScreenHeight() {
    return MeasureScreen(VERTRES);
}

int CVidlaunchFrame::GetScreenBitsPerPixel() {
    return MeasureScreen(BITSPIXEL);
}

bool CVidlaunchFrame::LaunchChild(const char* commandLine) {
    m_nOrigWidth = GetScreenWidth();
    m_nOrigHeight = GetScreenHeight();
    m_nOrigBitsPixel = GetScreenBitsPerPixel();
    if (m_nOrigWidth != 640 || m_nOrigHeight != 480)
        SwitchTo640x480();

    SetTimer(Window(), POLL_TIMER, POLL_PERIOD_MS, nullptr);

    // The system may write into the command line it is given.
    const size_t length = lstrlenA(commandLine) + 1;
    char* writable = static_cast<char*>(LocalAlloc(LMEM_FIXED, length));
    if (writable)
        lstrcpyA(writable, commandLine);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    const BOOL ok = writable && CreateProcessA(nullptr, writable, nullptr, nullptr, FALSE,
                                               CREATE_SEPARATE_WOW_VDM, nullptr, nullptr,
                                               &startup, &started);
    // The error is read before LocalFree, which could overwrite it.
    const DWORD error = ok ? 0 : writable ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
    if (writable)
        LocalFree(writable);
    if (ok) {
        // Closing the thread handle does not affect the child; the process handle stays open for
        // OnTimer and is closed by the destructor.
        CloseHandle(started.hThread);
        m_hProcess = started.hProcess;
        return true;
    }

    // The message box runs its own message loop, so a live timer could reach OnTimer and close the
    // frame while the box is still up.
    KillTimer(Window(), POLL_TIMER);
    ReportStartFailure(commandLine, error);
    m_hProcess = nullptr;
    if (Application* app = Application::Current())
        app->SetExitCode(START_FAILED_EXIT_CODE);
    // With a null process handle OnTimer skips the exit-code test and goes straight to closing.
    OnTimer(POLL_TIMER);
    return false;
}

// "Could not start NAME: " and the system's own text for the error, in the "Vidlaunch" box,
// so that whoever sits at the machine learns which program and why.
void CVidlaunchFrame::ReportStartFailure(const char* commandLine, DWORD error) {
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, error,
                   LANG_USER_DEFAULT, reinterpret_cast<char*>(&text), 0, nullptr);
    char fallback[32];
    wsprintfA(fallback, "error %lu.", static_cast<unsigned long>(error));
    const char* reason = text ? text : fallback;
    char name[MAX_PATH];
    ChildProgramName(commandLine, name, sizeof name);
    const char lead[] = "Could not start ";
    // sizeof lead counts the terminator and 2 is for ": ". With "a.exe" and "error 2." that is 17
    // + 5 + 2 + 8 = 32 bytes.
    char* message = static_cast<char*>(
        LocalAlloc(LMEM_FIXED, sizeof lead + lstrlenA(name) + 2 + lstrlenA(reason)));
    if (message) {
        lstrcpyA(message, lead);
        lstrcatA(message, name);
        lstrcatA(message, ": ");
        lstrcatA(message, reason);
    }
    ShowMessage(message ? message : reason, "Vidlaunch", MB_OK | MB_ICONINFORMATION);
    if (message)
        LocalFree(message);
    // reason may point into text, so text is freed only after the box has closed.
    if (text)
        LocalFree(text);
}

void CVidlaunchFrame::SwitchTo640x480() {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmDriverExtra = 0;
    // Both lambdas and the final ChangeMode share mode, so the record that passed the test must
    // still be in it when the search returns.
    const long found = FindSwitchMode(
        m_nOrigBitsPixel,
        [&](std::uint32_t number, ModeShape* shape) {
            if (!EnumerateMode(number, &mode))
                return false;
            // Only width and height are asked for: the depth in force stays.
            mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
            *shape = {mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel};
            return true;
        },
        [&] { return ChangeMode(&mode, CDS_TEST) == DISP_CHANGE_SUCCESSFUL; });
    if (found >= 0)
        ChangeMode(&mode, 0);
    else
        ShowMessage("Could not switch display mode!", nullptr, MB_OK);
}

void CVidlaunchFrame::OnTimer(UINT_PTR) {
    DWORD exitCode = STILL_ACTIVE;
    // A failed query counts as an ended child, so the launcher closes instead of polling on.
    if (m_hProcess && GetExitCodeProcess(m_hProcess, &exitCode) && exitCode == STILL_ACTIVE)
        return;
    KillTimer(Window(), POLL_TIMER);
    OnClose();
}

void CVidlaunchFrame::OnClose() {
    // Only the resolution counts: a child that left another depth behind is not undone.
    if (GetScreenWidth() != m_nOrigWidth || GetScreenHeight() != m_nOrigHeight)
        ChangeMode(nullptr, 0);
    // The display is reset first because MeasureScreen needs the frame's window.
    FrameWindow::OnClose();
}
