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
#include "vidlaunch/vidlaunch.h"

namespace {

const char TITLE[] = "Vidlaunch Windows Application";

std::string ProgramFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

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

protected:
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

TEST_F(FrameInProcess, AChildThatCannotStartIsReportedWithTheSystemsTextThenTheFrameCloses) {
    frame->AddMode(640, 480, launchBits);
    const std::string missing = Quoted(ProgramFolder() + "no-such-program.exe") + " arg";
    BoxCloser closer;
    EXPECT_FALSE(frame->LaunchChild(missing.c_str()));
    // The close ran before LaunchChild returned, once the box was closed.
    EXPECT_EQ(nullptr, frame->Window());
    ASSERT_TRUE(closer.found);
    EXPECT_EQ("Vidlaunch", closer.seen.caption);
    EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND), Trimmed(closer.seen.text));
    EXPECT_EQ(LoadIconA(nullptr, IDI_INFORMATION), closer.seen.icon);
    EXPECT_EQ(1, closer.seen.buttons);
    MSG quit;
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, quit.wParam);
}

// ---------------------------------------------------------------------------------------
// Vidlaunch.exe in a virtual desktop of its own, started with the desktop's size as its
// registry mode.

struct Screen {
    int width = 0, height = 0, bits = 0;
    DWORD processId = 0;
};

class VirtualDesktop {
public:
    VirtualDesktop(const std::string& name, int width, int height) : name(name) {
        const std::string prefix = "vidlaunch_test_" + name;
        endEvent = prefix + "_end";
        end = CreateEventA(nullptr, TRUE, FALSE, endEvent.c_str());
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (prefix + "_ready").c_str());
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", width, height);
        char path[MAX_PATH];
        GetTempPathA(MAX_PATH, path);
        reportFile = std::string(path) + prefix + "_child.txt";
        screenFile = std::string(path) + prefix + "_screen.txt";
        changeFile = std::string(path) + prefix + "_changes.txt";
        // The keeper holds the desktop for the whole suite and logs every display change
        // announced in it.
        explorer = Start("explorer.exe /desktop=" + name + "," + size + " " +
                             Child("keep " + endEvent + " " + prefix + "_ready " + Quoted(changeFile)),
                         false)
                       .hProcess;
        up = explorer && WaitForSingleObject(ready, Patiently()) == WAIT_OBJECT_0;
        CloseHandle(ready);
        desktop = OpenDesktopA(name.c_str(), 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    }
    ~VirtualDesktop() {
        SetEvent(end);
        if (explorer)
            WaitForSingleObject(explorer, Patiently());
        CloseHandle(explorer);
        CloseHandle(end);
        if (desktop)
            CloseDesktop(desktop);
        DeleteFileA(reportFile.c_str());
        DeleteFileA(screenFile.c_str());
        DeleteFileA(changeFile.c_str());
    }

    // Starts a process on this desktop.
    PROCESS_INFORMATION Start(const std::string& commandLine, bool onThisDesktop = true) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        if (onThisDesktop)
            startup.lpDesktop = const_cast<char*>(name.c_str());
        PROCESS_INFORMATION started = {};
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &started))
            CloseHandle(started.hThread);
        return started;
    }

    PROCESS_INFORMATION Launch(const std::string& arguments) {
        return Start(Quoted(ProgramFolder() + "Vidlaunch.exe") + arguments);
    }
    std::string Child(const std::string& arguments) const {
        return Quoted(ProgramFolder() + "vlchild.exe") + " " + arguments;
    }
    std::string ReportingChild(const std::string& releaseEvent) const {
        return Child("wait " + Quoted(reportFile) + " " + releaseEvent);
    }

    // Runs vlchild with the arguments on this desktop to its end; its exit code.
    DWORD RunChild(const std::string& arguments) {
        PROCESS_INFORMATION run = Start(Child(arguments));
        DWORD code = 99;
        if (run.hProcess && WaitForSingleObject(run.hProcess, Patiently()) == WAIT_OBJECT_0)
            GetExitCodeProcess(run.hProcess, &code);
        CloseHandle(run.hProcess);
        return code;
    }

    // What the waiting children reported, in order.
    std::vector<Screen> Reports() const { return Read(reportFile); }
    static std::vector<Screen> Read(const std::string& path) {
        std::vector<Screen> reports;
        std::ifstream file(path);
        Screen screen;
        while (file >> screen.width >> screen.height >> screen.bits >> screen.processId)
            reports.push_back(screen);
        return reports;
    }
    // The screen as a process of this desktop sees it now.
    Screen Measure() {
        DeleteFileA(screenFile.c_str());
        EXPECT_EQ(0u, RunChild("report " + Quoted(screenFile)));
        auto reports = Read(screenFile);
        return reports.empty() ? Screen() : reports.back();
    }
    // The display changes announced since the case began, as "640x480 1024x768".
    std::string Changes() const {
        std::ifstream file(changeFile);
        std::string changes;
        int width, height, bits;
        while (file >> width >> height >> bits)
            changes += (changes.empty() ? "" : " ") + std::to_string(width) + "x" + std::to_string(height);
        return changes;
    }
    // Gives the display its registry mode (this desktop's size) before a case.
    void Reset() {
        EXPECT_EQ(0u, RunChild("restore"));
        DeleteFileA(reportFile.c_str());
        // The keeper has logged the restore before the restoring child ended.
        DeleteFileA(changeFile.c_str());
    }

    const std::string name;
    bool up = false;
    HDESK desktop = nullptr;
    std::string reportFile;

private:
    std::string screenFile, changeFile;
    std::string endEvent;
    HANDLE end = nullptr;
    HANDLE explorer = nullptr;
};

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
        desktop = new VirtualDesktop("vidlaunch" + std::to_string(Width), Width, Height);
    }
    static void TearDownTestSuite() { delete desktop; }
    void SetUp() override {
        ASSERT_TRUE(desktop->up) << "the virtual desktop did not come up";
        desktop->Reset();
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
        launcher = desktop->Launch(" " + desktop->ReportingChild(release.name));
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
    launcher = desktop->Launch(" " + Quoted(missing) + " demo.course");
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
    EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND), Trimmed(seen.text));
    EXPECT_NE(nullptr, seen.icon);
    EXPECT_EQ(1, seen.buttons);
    EXPECT_EQ(At640x480(), Shape(desktop->Measure())) << "the switch comes before the start";
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(launcher.hProcess, 1500)) << "ended with the box up";

    PostMessageA(boxes[0], WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    EXPECT_EQ(Shape(launch), Shape(desktop->Measure()));
    EXPECT_EQ("640x480 1024x768", desktop->Changes());
}

TEST_F(LauncherAt1024x768, NothingButBlanksAfterTheProgramNameEndsAtOnce) {
    for (const char* blanks : {"", "   ", " \t  "}) {
        launcher = desktop->Launch(blanks);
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

TEST_F(LauncherAt640x480, ARegistryModeIsRestoredAfterAChildThatChangedTheResolution) {
    launcher = desktop->Launch(" " + desktop->Child("resize 800 600"));
    ASSERT_NE(nullptr, launcher.hProcess);
    EXPECT_EQ(0u, ExitCodeWithin(launcher.hProcess, Patiently()));
    EXPECT_EQ(Shape(launch), Shape(desktop->Measure()));
    EXPECT_EQ("800x600 640x480", desktop->Changes()) << "the child's change, then the restore";
}

}  // namespace
