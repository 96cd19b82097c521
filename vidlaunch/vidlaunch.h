// Vidlaunch: runs its command line as a child process at 640 by 480 and gives the display
// back its registry mode when the child has ended or the launcher is closed.
#pragma once

#include <windows.h>

#include "vidlaunch/appframe.h"

class CVidlaunchApp : public Application {
public:
    CVidlaunchApp() = default;
    bool Start() override;
    // The first steps of the start-up: the quiet error mode and grey dialogs.
    void PrepareProcess();
};

class CVidlaunchFrame : public FrameWindow {
public:
    CVidlaunchFrame() = default;
    ~CVidlaunchFrame() override;

    // Measures the screen, switches the mode if needed, starts the poll timer and the child.
    bool LaunchChild(const char* commandLine);
    void SwitchTo640x480();
    int GetScreenWidth();
    int GetScreenHeight();
    int GetScreenBitsPerPixel();

    void OnTimer(UINT_PTR id);
    void OnClose();

protected:
    void AdjustCreation(CREATESTRUCTA& params) override;
    const MessageTable* Messages() const override;
    // The display-settings calls, apart so that tests can offer modes of their own.
    virtual BOOL EnumerateMode(DWORD number, DEVMODEA* mode);
    virtual LONG ChangeMode(DEVMODEA* mode, DWORD flags);
    // One device capability of the screen, apart so that tests can offer a screen that
    // changes between the launch and the close.
    virtual int MeasureScreen(int index);

private:
    void ReportStartFailure(const char* commandLine, DWORD error);

    HANDLE m_hProcess = nullptr;
    int m_nOrigHeight = 0;
    int m_nOrigWidth = 0;
    int m_nOrigBitsPixel = 0;
};

enum : UINT_PTR { POLL_TIMER = 1 };
// The exit code when the child could not be started, so that a script that starts the course
// can tell; every other way out is 0.
enum : int { START_FAILED_EXIT_CODE = 1 };
enum : UINT { POLL_PERIOD_MS = 1000 };
enum : DWORD {
    FRAME_STYLE_ASKED = WS_OVERLAPPEDWINDOW | FRAMESTYLE_DOCUMENT_TITLE,  // 0xCF8000
    // Takes away the caption, system menu, sizing frame and the document-name flag.
    FRAME_STYLE_MASK = 0xFF337FFF,
    // The system's critical-error and cannot-open-file boxes stay away, for the child too.
    QUIET_ERROR_MODE = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX,
};
static_assert(FRAME_STYLE_ASKED == 0xCF8000, "frame style as asked for");
static_assert((FRAME_STYLE_ASKED & FRAME_STYLE_MASK) == (WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              "the frame is made with the minimize and maximize boxes only");
