// The launcher's frame in this process, with modes of the test's choosing (and, where a case
// needs it, a screen of its own): the switch it chooses, its message boxes and the restore.
// vlchild.exe plays the child. Vidlaunch.exe itself runs in launcher_desktop_test.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/patience.h"
#include "tests/support/virtual_desktop.h"
#include "vidlaunch/tests/windows_seen.h"
#include "vidlaunch/vidlaunch.h"

namespace {

const char TITLE[] = "Vidlaunch Windows Application";

// ---------------------------------------------------------------------------------------
// The frame in this process. The modes it enumerates and the changes it makes are the
// test's; the screen it measures is the real one.

CVidlaunchApp app;  // the application object the frame's boxes take their title from

class ScriptedFrame : public CVidlaunchFrame {
public:
    struct Change {
        bool record;
        DWORD width, height, bits, frequency, fields, flags;
    };
    std::vector<DEVMODEA> modes;
    std::vector<bool> refused;
    std::vector<Change> changes;

    // The frequency tells the records apart.
    void AddMode(DWORD width, DWORD height, DWORD bits, bool refuse = false) {
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = width;
        mode.dmPelsHeight = height;
        mode.dmBitsPerPel = bits;
        mode.dmDisplayFrequency = 60 + modes.size();
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
        modes.push_back(mode);
        refused.push_back(refuse);
    }

    // A screen of the test's own from here on, for the launch's and the close's measures
    // (the real one until then).
    void SetScreen(int width, int height, int bits) {
        scripted = true;
        screen[0] = width;
        screen[1] = height;
        screen[2] = bits;
    }

protected:
    int MeasureScreen(int index) override {
        if (!scripted)
            return CVidlaunchFrame::MeasureScreen(index);
        return index == HORZRES ? screen[0] : index == VERTRES ? screen[1] : index == BITSPIXEL ? screen[2] : 0;
    }
    BOOL EnumerateMode(DWORD number, DEVMODEA* mode) override {
        if (number >= modes.size() || mode->dmSize != sizeof(DEVMODEA))
            return FALSE;
        *mode = modes[number];
        lastRead = number;
        return TRUE;
    }
    LONG ChangeMode(DEVMODEA* mode, DWORD flags) override {
        if (!mode) {
                changes.push_back({false, 0, 0, 0, 0, 0, flags});
            return DISP_CHANGE_SUCCESSFUL;
        }
        changes.push_back({true, mode->dmPelsWidth, mode->dmPelsHeight, mode->dmBitsPerPel,
                           mode->dmDisplayFrequency, mode->dmFields, flags});
        const bool refuse = flags == CDS_TEST && refused[lastRead];
        return refuse ? DISP_CHANGE_BADMODE : DISP_CHANGE_SUCCESSFUL;
    }

private:
    DWORD lastRead = 0;
    bool scripted = false;
    int screen[3] = {};
};

// Closes the first message box this process shows, noting what it showed and the colours
// its dialog background answers with.
class BoxCloser {
public:
    BoxCloser() : watcher([this] { Watch(); }) {}
    ~BoxCloser() {
        stop = true;
        watcher.join();
    }
    BoxSeen seen;
    bool found = false;
    COLORREF background = CLR_INVALID, textColour = CLR_INVALID, brushColour = CLR_INVALID;

private:
    void Watch() {
        const DWORD start = GetTickCount();
        while (!stop && GetTickCount() - start < Patiently()) {
            auto boxes = WindowsOf(nullptr, GetCurrentProcessId(), "#32770");
            if (!boxes.empty() && IsWindowVisible(boxes[0])) {
                seen = Inspect(boxes[0]);
                HDC dc = CreateCompatibleDC(nullptr);
                auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
                    boxes[0], WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(boxes[0])));
                LOGBRUSH described = {};
                if (brush && GetObjectA(brush, sizeof described, &described))
                    brushColour = described.lbColor;
                background = GetBkColor(dc);
                textColour = GetTextColor(dc);
                DeleteDC(dc);
                found = true;
                PostMessageA(boxes[0], WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(50);
        }
    }
    volatile bool stop = false;
    std::thread watcher;
};

// Runs the thread's messages until the frame's window is gone; the quit code it ended with.
bool PumpUntilClosed(const FrameWindow& frame, int* quitCode) {
    const DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < Patiently()) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                *quitCode = static_cast<int>(message.wParam);
                return !frame.Window();
            }
            DispatchMessageA(&message);
        }
        Sleep(20);
    }
    return false;
}

class FrameInProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetErrorMode(SEM_NOGPFAULTERRORBOX);
        app.PrepareProcess();
    }
    void SetUp() override {
        app.SetExitCode(0);  // what an earlier case's failed start left
        frame = new ScriptedFrame;
        app.SetMainWindow(frame);
        ASSERT_TRUE(frame->Create(nullptr, FRAME_STYLE_ASKED, nullptr));
        ASSERT_NE(640, frame->GetScreenWidth()) << "the frame would not switch on this screen";
        launchBits = frame->GetScreenBitsPerPixel();
        ASSERT_GT(launchBits, 0);
    }
    void TearDown() override { app.SetMainWindow(nullptr); }

    ScriptedFrame* frame = nullptr;
    int launchBits = 0;
};

TEST_F(FrameInProcess, TheProcessKeepsItsErrorModeAndAddsTheQuietOne) {
    EXPECT_EQ(static_cast<UINT>(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX),
              GetErrorMode());
}

TEST_F(FrameInProcess, SetsTheFirstAcceptedModeAtTheLaunchDepthAskingForWidthAndHeightOnly) {
    frame->AddMode(640, 480, launchBits + 8);
    frame->AddMode(640, 480, launchBits, true);
    frame->AddMode(800, 600, launchBits);
    frame->AddMode(640, 480, launchBits);  // 63 Hz: the one taken
    frame->AddMode(640, 480, launchBits);

    const std::string child = Quoted(ProgramFolder() + "vlchild.exe") + " exit 3";
    ASSERT_TRUE(frame->LaunchChild(child.c_str()));
    int quitCode = -1;
    ASSERT_TRUE(PumpUntilClosed(*frame, &quitCode)) << "the poll did not see the child end";
    EXPECT_EQ(0, quitCode) << "the child's exit code is not the launcher's";

    const DWORD both = DM_PELSWIDTH | DM_PELSHEIGHT;
    ASSERT_EQ(3u, frame->changes.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(frame->changes[i].record) << i;  // no restore: the real screen never changed
        EXPECT_EQ(both, frame->changes[i].fields) << i;
        EXPECT_EQ(640u, frame->changes[i].width) << i;
        EXPECT_EQ(static_cast<DWORD>(launchBits), frame->changes[i].bits) << i;
    }
    EXPECT_EQ(static_cast<DWORD>(CDS_TEST), frame->changes[0].flags);  // refused
    EXPECT_EQ(61u, frame->changes[0].frequency);
    EXPECT_EQ(static_cast<DWORD>(CDS_TEST), frame->changes[1].flags);  // accepted ...
    EXPECT_EQ(63u, frame->changes[1].frequency);
    EXPECT_EQ(0u, frame->changes[2].flags);                            // ... and set
    EXPECT_EQ(63u, frame->changes[2].frequency);
}

TEST_F(FrameInProcess, WithoutA640By480ModeAtTheLaunchDepthSaysSoAndStartsTheChildAnyway) {
    frame->AddMode(640, 480, launchBits == 16 ? 8 : 16);
    frame->AddMode(1024, 768, launchBits);
    frame->AddMode(640, 400, launchBits);

    const std::string child = Quoted(ProgramFolder() + "vlchild.exe") + " exit 0";
    {
        BoxCloser closer;
        ASSERT_TRUE(frame->LaunchChild(child.c_str()));
        ASSERT_TRUE(closer.found);
        EXPECT_EQ(TITLE, closer.seen.caption);
        EXPECT_EQ("Could not switch display mode!", closer.seen.text);
        EXPECT_EQ(nullptr, closer.seen.icon);
        EXPECT_EQ(1, closer.seen.buttons);
        // Grey dialogs with black text.
        EXPECT_EQ(RGB(192, 192, 192), closer.brushColour);
        EXPECT_EQ(RGB(192, 192, 192), closer.background);
        EXPECT_EQ(RGB(0, 0, 0), closer.textColour);
    }
    int quitCode = -1;
    EXPECT_TRUE(PumpUntilClosed(*frame, &quitCode));
    EXPECT_EQ(0, quitCode);
    EXPECT_TRUE(frame->changes.empty()) << "tested, set or restored a mode";
}

TEST_F(FrameInProcess, GivesTheDisplayBackWhenTheWidthOrTheHeightDiffersAtTheEndNotForTheDepth) {
    // Launched at 1024 by 768 at 32 bits per pixel and switched; the screen at the close:
    const struct {
        int width, height, bits;
        bool restore;
        const char* what;
    } ends[] = {
        {640, 480, 32, true, "640 by 480, as switched"},
        {800, 768, 32, true, "only the width differs"},
        {1024, 600, 32, true, "only the height differs"},
        {1024, 768, 16, false, "only the depth differs"},
        {1024, 768, 32, false, "the launch resolution again"},
    };
    const std::string child = Quoted(ProgramFolder() + "vlchild.exe") + " exit 0";
    for (const auto& end : ends) {
        if (!frame) {
            frame = new ScriptedFrame;
            app.SetMainWindow(frame);
            ASSERT_TRUE(frame->Create(nullptr, FRAME_STYLE_ASKED, nullptr));
        }
        frame->SetScreen(1024, 768, 32);
        frame->AddMode(640, 480, 32);
        ASSERT_TRUE(frame->LaunchChild(child.c_str())) << end.what;
        frame->SetScreen(end.width, end.height, end.bits);
        int quitCode = -1;
        ASSERT_TRUE(PumpUntilClosed(*frame, &quitCode)) << end.what;
        bool restored = false;
        for (const auto& change : frame->changes)
            restored = restored || (!change.record && change.flags == 0);
        EXPECT_EQ(end.restore, restored) << end.what;
        EXPECT_EQ(0, quitCode) << end.what;
        frame = nullptr;  // the next case's own
    }
}

TEST_F(FrameInProcess, AChildThatCannotStartIsReportedByNameAndReasonThenTheFrameClosesWithCode1) {
    frame->AddMode(640, 480, launchBits);
    const std::string program = ProgramFolder() + "no such program.exe";
    const std::string missing = Quoted(program) + " arg";
    BoxCloser closer;
    EXPECT_FALSE(frame->LaunchChild(missing.c_str()));
    // The close ran before LaunchChild returned, once the box was closed.
    EXPECT_EQ(nullptr, frame->Window());
    ASSERT_TRUE(closer.found);
    EXPECT_EQ("Vidlaunch", closer.seen.caption);
    EXPECT_EQ("Could not start " + program + ": " + SystemText(ERROR_FILE_NOT_FOUND),
              Trimmed(closer.seen.text));
    EXPECT_EQ(LoadIconA(nullptr, IDI_INFORMATION), closer.seen.icon);
    EXPECT_EQ(1, closer.seen.buttons);
    MSG quit;
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(1u, quit.wParam) << "a failed start must not look like success";
}

}  // namespace
