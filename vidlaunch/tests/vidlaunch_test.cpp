// The launcher's frame in this process with modes of the test's choosing, and Vidlaunch.exe
// itself inside virtual desktops whose 640 by 480 modes are really switched. vlchild.exe
// plays the child and reports, from inside the desktop, the screen it sees.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/patience.h"
#include "tests/support/virtual_desktop.h"
#include "vidlaunch/vidlaunch.h"

namespace {

const char TITLE[] = "Vidlaunch Windows Application";

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The system's text for an error, without the line end it comes with.
std::string SystemText(DWORD error) {
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, error,
                   LANG_USER_DEFAULT, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = text ? text : "";
    LocalFree(text);
    return Trimmed(result);
}

// A message box as another thread or process sees it.
struct BoxSeen {
    HWND window = nullptr;
    std::string caption, text;
    HICON icon = nullptr;
    int buttons = 0;
};

BoxSeen Inspect(HWND box) {
    BoxSeen seen;
    seen.window = box;
    char text[512];
    GetWindowTextA(box, text, sizeof text);
    seen.caption = text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32];
        GetClassNameA(child, className, sizeof className);
        if (!lstrcmpiA(className, "Button")) {
            ++seen.buttons;
        } else if (!lstrcmpiA(className, "Static")) {
            if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                seen.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
            } else {
                GetWindowTextA(child, text, sizeof text);
                if (*text)
                    seen.text = text;
            }
        }
    }
    return seen;
}

struct WindowSearch {
    DWORD processId;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64];
    GetClassNameA(window, name, sizeof name);
    if (owner == search->processId && !lstrcmpA(name, search->className))
        search->found.push_back(window);
    return TRUE;
}

// Top-level windows of one process on a desktop (null: this thread's desktop).
std::vector<HWND> WindowsOf(HDESK desktop, DWORD processId, const char* className) {
    WindowSearch search{processId, className, {}};
    EnumDesktopWindows(desktop, CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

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

// ---------------------------------------------------------------------------------------
// Vidlaunch.exe in a virtual desktop of its own, started with the desktop's size as its
// registry mode.

PROCESS_INFORMATION Launch(VirtualDesktop& desktop, const std::string& arguments) {
    return desktop.Start(Quoted(ProgramFolder() + "Vidlaunch.exe") + arguments);
}

// One named event that a waiting child ends on.
struct Release {
    explicit Release(const std::string& name) : name(name) {
        event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    }
    ~Release() {
        SetEvent(event);
        CloseHandle(event);
    }
    void Now() { SetEvent(event); }
    std::string name;
    HANDLE event;
};

DWORD ExitCodeWithin(HANDLE process, DWORD milliseconds) {
    if (WaitForSingleObject(process, milliseconds) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process, &code);
    return code;
}

// One virtual desktop of the given size for a suite of cases.
template <int Width, int Height>
class LauncherOnDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop = new VirtualDesktop("vidlaunch_test", "vidlaunch" + std::to_string(Width) + "x" +
                                     std::to_string(Height), Width, Height);
    }
    static void TearDownTestSuite() { delete desktop; }
    void SetUp() override {
        ASSERT_TRUE(desktop->up) << "the virtual desktop did not come up";
        EXPECT_TRUE(desktop->Reset()) << "vlchild could not give the display its registry mode";
        launch = desktop->Measure();
        ASSERT_EQ(Width, launch.width);
        ASSERT_EQ(Height, launch.height);
    }
    void TearDown() override {
        if (launcher.hProcess) {
            if (WaitForSingleObject(launcher.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(launcher.hProcess, 1);
            CloseHandle(launcher.hProcess);
        }
    }
    // Starts the launcher with a child that reports and waits for `release`; what it saw.
    Screen LaunchWaitingChild(const Release& release) {
        launcher = Launch(*desktop, " " + desktop->ReportingChild(release.name));
        EXPECT_NE(nullptr, launcher.hProcess);
        return ChildReport();
    }
    // Width, height and depth as "640x480x32".
    static std::string Shape(const Screen& screen) {
        return std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x" +
               std::to_string(screen.bits);
    }
    std::string At640x480() const { return "640x480x" + std::to_string(launch.bits); }

    // Waits for the child's own report from inside the desktop.
    Screen ChildReport() {
        std::vector<Screen> reports;
        WaitFor(Patiently(), [&] { return !(reports = desktop->Reports()).empty(); });
        return reports.empty() ? Screen() : reports.back();
    }

    static VirtualDesktop* desktop;
    Screen launch;
    PROCESS_INFORMATION launcher = {};
};
template <int Width, int Height>
VirtualDesktop* LauncherOnDesktop<Width, Height>::desktop;

using LauncherAt1024x768 = LauncherOnDesktop<1024, 768>;
using LauncherAt640x480 = LauncherOnDesktop<640, 480>;

// The process error mode of another process of this width, asked from inside it: a thread
// started there at SetErrorMode(0) ends with the mode it took off, a second puts it back.
// kernel32 lies at the same address in every process of the session.
bool ErrorModeOf(HANDLE process, UINT* mode) {
    auto setErrorMode = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetErrorMode"));
    auto call = [&](UINT argument, DWORD* result) {
        HANDLE thread = CreateRemoteThread(process, nullptr, 0, setErrorMode,
                                           reinterpret_cast<void*>(static_cast<UINT_PTR>(argument)),
                                           0, nullptr);
        if (!thread)
            return false;
        const bool ended = WaitForSingleObject(thread, Patiently()) == WAIT_OBJECT_0 &&
                           GetExitCodeThread(thread, result);
        CloseHandle(thread);
        return ended;
    };
    DWORD found = 0, previous = 0;
    if (!setErrorMode || !call(0, &found) || !call(found, &previous))
        return false;
    *mode = found;
    return true;
}

UINT ReadErrorMode(const std::string& path) {
    std::ifstream file(path);
    UINT mode = 0xDEAD;
    file >> std::hex >> mode;
    return mode;
}

const UINT QUIET = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

TEST_F(LauncherAt1024x768, RunsTheChildAt640x480AndRestoresWithinASecondOfItsEnd) {
    Release release("vidlaunch_test_release_a");
    EXPECT_EQ(At640x480(), Shape(LaunchWaitingChild(release)));
    EXPECT_EQ("640x480", desktop->Changes());

    // The launcher's only window: hidden, without caption, system menu or sizing frame.
    auto frames = WindowsOf(desktop->desktop, launcher.dwProcessId, "AppFrameWindow");
    ASSERT_EQ(1u, frames.size());
    const LONG style = GetWindowLongA(frames[0], GWL_STYLE);
    EXPECT_EQ(0, style & (WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME));
    EXPECT_EQ(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(WindowsOf(desktop->desktop, launcher.dwProcessId, "#32770").empty());

    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(launcher.hProcess, 1500)) << "did not wait for the child";
    release.Now();
    // One poll period, and a little for the child's own end.
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Promptly(1700)));
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    EXPECT_EQ(Shape(launch), Shape(desktop->Measure()));
    EXPECT_EQ("640x480 1024x768", desktop->Changes()) << "one switch, one restore";
}

TEST_F(LauncherAt1024x768, CloseRestoresAndEndsTheLauncherButLeavesTheChildRunning) {
    Release release("vidlaunch_test_release_b");
    const Screen during = LaunchWaitingChild(release);
    ASSERT_EQ(At640x480(), Shape(during));
    HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, during.processId);
    ASSERT_NE(nullptr, child);

    auto frames = WindowsOf(desktop->desktop, launcher.dwProcessId, "AppFrameWindow");
    ASSERT_EQ(1u, frames.size());
    PostMessageA(frames[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    EXPECT_EQ(Shape(launch), Shape(desktop->Measure()));
    EXPECT_EQ("640x480 1024x768", desktop->Changes());

    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(child, 0)) << "the child was ended";
    release.Now();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child, Patiently()));
    CloseHandle(child);
}

TEST_F(LauncherAt1024x768, AProgramThatDoesNotExistIsReportedThenTheDisplayIsGivenBack) {
    const std::string missing = ProgramFolder() + "no-such-program.exe";
    launcher = Launch(*desktop, " " + Quoted(missing) + " demo.course");
    ASSERT_NE(nullptr, launcher.hProcess);
    std::vector<HWND> boxes;
    ASSERT_TRUE(WaitFor(Patiently(), [&] {
        boxes = WindowsOf(desktop->desktop, launcher.dwProcessId, "#32770");
        // Seen from another desktop a window never counts as visible; its style tells.
        return !boxes.empty() && (GetWindowLongA(boxes[0], GWL_STYLE) & WS_VISIBLE);
    })) << "no message box; the launcher has ended: "
         << (WaitForSingleObject(launcher.hProcess, 0) == WAIT_OBJECT_0);
    const BoxSeen seen = Inspect(boxes[0]);
    EXPECT_EQ("Vidlaunch", seen.caption);
    EXPECT_EQ("Could not start " + missing + ": " + SystemText(ERROR_FILE_NOT_FOUND),
              Trimmed(seen.text));
    EXPECT_NE(nullptr, seen.icon);
    EXPECT_EQ(1, seen.buttons);
    EXPECT_EQ(At640x480(), Shape(desktop->Measure())) << "the switch comes before the start";
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(launcher.hProcess, 1500)) << "ended with the box up";

    PostMessageA(boxes[0], WM_COMMAND, IDOK, 0);
    EXPECT_EQ(1u, ExitCodeWithin(launcher.hProcess, Patiently())) << "a failed start looked like success";
    EXPECT_EQ(Shape(launch), Shape(desktop->Measure()));
    EXPECT_EQ("640x480 1024x768", desktop->Changes());
}

TEST_F(LauncherAt1024x768, NothingButBlanksAfterTheProgramNameEndsAtOnce) {
    for (const char* blanks : {"", "   ", " \t  "}) {
        launcher = Launch(*desktop, blanks);
        ASSERT_NE(nullptr, launcher.hProcess) << '"' << blanks << '"';
        EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently())) << '"' << blanks << '"';
        CloseHandle(launcher.hProcess);
        launcher = {};
        EXPECT_EQ("", desktop->Changes()) << '"' << blanks << '"';
    }
}

TEST_F(LauncherAt640x480, NoSwitchAndNoMessageWhenTheScreenIs640x480Already) {
    Release release("vidlaunch_test_release_d");
    EXPECT_EQ(At640x480(), Shape(LaunchWaitingChild(release)));
    EXPECT_TRUE(WindowsOf(desktop->desktop, launcher.dwProcessId, "#32770").empty());
    release.Now();
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    EXPECT_EQ("", desktop->Changes()) << "switched or restored";
}

TEST_F(LauncherAt640x480, TheLauncherAndItsChildRunInTheQuietErrorMode) {
    // The launcher's own mode, asked from inside its process while its child waits.
    {
        Release release("vidlaunch_test_release_e");
        EXPECT_EQ(At640x480(), Shape(LaunchWaitingChild(release)));
        UINT launcherMode = 0;
        ASSERT_TRUE(ErrorModeOf(launcher.hProcess, &launcherMode)) << "could not ask the launcher";
        EXPECT_EQ(QUIET, launcherMode & QUIET) << "the launcher's error mode is 0x" << std::hex
                                               << launcherMode;
        release.Now();
        EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
        CloseHandle(launcher.hProcess);
        launcher = {};
    }
    // The child's, where the system hands a process's error mode down to its children
    // (Windows does; wine 8 starts every process with 0): found out with vlchild started from
    // here in the quiet mode.
    const std::string modeFile = desktop->reportFile + ".mode";
    DeleteFileA(modeFile.c_str());
    const UINT own = SetErrorMode(0);
    SetErrorMode(own | QUIET);
    EXPECT_EQ(0u, desktop->RunChild("errormode " + Quoted(modeFile)));
    SetErrorMode(own);
    const bool handedDown = (ReadErrorMode(modeFile) & QUIET) == QUIET;
    DeleteFileA(modeFile.c_str());

    launcher = Launch(*desktop, " " + desktop->Child("errormode " + Quoted(modeFile)));
    ASSERT_NE(nullptr, launcher.hProcess);
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    const UINT childMode = ReadErrorMode(modeFile);
    DeleteFileA(modeFile.c_str());
    EXPECT_NE(0xDEADu, childMode) << "the child did not report";
    if (handedDown)
        EXPECT_EQ(QUIET, childMode & QUIET) << "the child's error mode is 0x" << std::hex << childMode;
    else
        std::printf("note: this system hands no error mode down to a child; the child's "
                    "(0x%x) is not judged\n", childMode);
}

TEST_F(LauncherAt640x480, OnlyTheHeightDifferingAtTheEndIsEnoughForARestore) {
    launcher = Launch(*desktop, " " + desktop->Child("resize 640 400"));
    ASSERT_NE(nullptr, launcher.hProcess);
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    EXPECT_EQ(Shape(launch), Shape(desktop->Measure()));
    EXPECT_EQ("640x400 640x480", desktop->Changes()) << "the child's change, then the restore";
}

TEST_F(LauncherAt640x480, ARegistryModeIsRestoredAfterAChildThatChangedTheResolution) {
    launcher = Launch(*desktop, " " + desktop->Child("resize 800 600"));
    ASSERT_NE(nullptr, launcher.hProcess);
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    EXPECT_EQ(Shape(launch), Shape(desktop->Measure()));
    EXPECT_EQ("800x600 640x480", desktop->Changes()) << "the child's change, then the restore";
}

}  // namespace
