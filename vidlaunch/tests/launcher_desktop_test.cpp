// Vidlaunch.exe itself inside wine virtual desktops whose 640 by 480 modes are really
// switched. vlchild.exe plays the child and reports, from inside the desktop, the screen it
// sees and its error mode.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/patience.h"
#include "tests/support/virtual_desktop.h"
#include "vidlaunch/tests/windows_seen.h"

namespace {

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
