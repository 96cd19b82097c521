// coursecheck in this process (its file, display and font checks, on folders and display
// modes of the test's making) and coursecheck.exe itself: on this display, and in a virtual
// desktop that lists 640 by 480, on the default colours and on a contrast scheme.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "coursecheck/display_check.h"
#include "coursecheck/files_check.h"
#include "coursecheck/machine_check.h"
#include "coursecheck/tests/lines_text.h"
#include "tests/support/patience.h"
#include "tests/support/virtual_desktop.h"

namespace {

// The release's version as the VERSION file gives it (the build passes it on).
const std::string VERSION = COURSEEXT_VERSION;
// The width the messages must name is taken from this test program's own pointers: 4 bytes give
// "32-bit".
const std::string WIDTH = sizeof(void*) == 4 ? "32-bit" : "64-bit";
// The order matters: CheckFiles is expected to report the files in this sequence, and line i is
// compared with entry i.
const char* const FILES[] = {"edit.dll", "lxqshort.dll", "sysprobe.dll", "cursorhop.dll",
                             "Vidlaunch.exe"};

// Packs the three numbers into 16-bit halves, with the fourth part zero: "1.2.3" gives 0x00010002
// and 0x00030000. Numbers missing from the text stay 0.
FileVersion ReleaseVersion() {
    unsigned major = 0, minor = 0, patch = 0;
    std::sscanf(VERSION.c_str(), "%u.%u.%u", &major, &minor, &patch);
    return MakeVersion(major << 16 | minor, patch << 16);
}

// ---------------------------------------------------------------------------------------
// The files: a folder of the five as built, which each case spoils in one way.

class InstalledFolder {
public:
    // The folder lies in the temporary directory under a name made from the case. One left by an
    // earlier run is used again, and the copies overwrite the five files in it.
    explicit InstalledFolder(const std::string& name) {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path = std::string(temp) + "coursecheck_test_" + name;
        CreateDirectoryA(path.c_str(), nullptr);
        for (const char* file : FILES)
            CopyFileA((ProgramFolder() + file).c_str(), (path + "\\" + file).c_str(), FALSE);
    }
    // RemoveDirectoryA removes only an empty folder, so the files go first. A DLL still loaded
    // from here cannot be deleted, which is why the tests call Unload before the folder goes out
    // of scope.
    ~InstalledFolder() {
        for (const char* file : FILES)
            DeleteFileA((path + "\\" + file).c_str());
        RemoveDirectoryA(path.c_str());
    }
    void Remove(const char* file) { DeleteFileA((path + "\\" + file).c_str()); }
    // `withBuilt` is relative to the program folder, so it may name a subfolder, as
    // "earlier\\sysprobe.dll" does. The file keeps its name in the folder and only its content
    // changes.
    void Replace(const char* file, const std::string& withBuilt) {
        CopyFileA((ProgramFolder() + withBuilt).c_str(), (path + "\\" + file).c_str(), FALSE);
    }
    // Binary mode keeps "\r\n" as the two bytes given. The stream is a temporary, so the file is
    // written out and closed when the statement ends, before CheckFiles opens it.
    void Write(const char* file, const std::string& bytes) {
        std::ofstream((path + "\\" + file).c_str(), std::ios::binary) << bytes;
    }
    std::string path;
};

// Frees what CheckFiles left loaded, skipping null entries. Clearing the struct afterwards keeps a
// second call from freeing a module twice.
void Unload(LoadedExtensions* loaded) {
    for (HMODULE module : {loaded->edit, loaded->lxqshort, loaded->sysprobe, loaded->cursorhop}) {
        if (module)
            FreeLibrary(module);
    }
    *loaded = LoadedExtensions();
}

// Each case spoils a new folder in one way and states the full line expected for the file it
// names. The other lines need only be Ok, which shows that one bad file does not spoil the verdict
// on its neighbours.
TEST(Files, EachWayAFileCanBeWrongNamesThatFileAndNoOther) {
    const std::string again = ": copy it again from the archive";
    const struct {
        const char* what;
        std::function<void(InstalledFolder&)> spoil;
        const char* file;  // the one named; null: none
        std::string line;
    } cases[] = {
        {"all five as built", [](InstalledFolder&) {}, nullptr, ""},
        {"a missing DLL", [](InstalledFolder& f) { f.Remove("cursorhop.dll"); }, "cursorhop.dll",
         "FAIL cursorhop.dll: missing: copy it from the archive, with the other files of the same "
         "version"},
        {"a DLL of an earlier version",
         [](InstalledFolder& f) { f.Replace("sysprobe.dll", "earlier\\sysprobe.dll"); }, "sysprobe.dll",
         "FAIL sysprobe.dll: " + WIDTH + " DLL, loads, 6 functions as the runtime reads them, but "
         "version 0.9.0, not " + VERSION + ": left from an earlier installation; copy sysprobe.dll "
         "from the archive of version " + VERSION},
        {"a file that is not a DLL",
         [](InstalledFolder& f) { f.Write("lxqshort.dll", "These are not the bytes of a DLL.\r\n"); },
         "lxqshort.dll",
         "FAIL lxqshort.dll: not a Windows DLL (it begins \"These are not the bytes \")" + again},
        {"a program under a DLL's name", [](InstalledFolder& f) { f.Replace("edit.dll", "vlchild.exe"); },
         "edit.dll", "FAIL edit.dll: a program, not a DLL" + again},
        {"another extension under a DLL's name",
         [](InstalledFolder& f) { f.Replace("cursorhop.dll", "sysprobe.dll"); }, "cursorhop.dll",
         "FAIL cursorhop.dll: the runtime would not find its functions: function 1 of its list is "
         "Sysprobe, where this release has MoveMouse" + again},
        {"another program as the launcher",
         [](InstalledFolder& f) { f.Replace("Vidlaunch.exe", "vlchild.exe"); }, "Vidlaunch.exe",
         "FAIL Vidlaunch.exe: another program under this name" + again},
    };
    for (const auto& c : cases) {
        // Built anew in each round and deleted at its end, so the damage of one case does not
        // reach the next.
        InstalledFolder folder("files");
        c.spoil(folder);
        LoadedExtensions loaded;
        const std::vector<CheckLine> lines = CheckFiles(folder.path, ReleaseVersion(), &loaded);
        // Comes before the assertions: a failing ASSERT_EQ returns from the test at once, and the
        // DLLs would stay loaded with their files undeletable.
        Unload(&loaded);
        // Checked first because the loop below indexes five lines.
        ASSERT_EQ(5u, lines.size()) << c.what << "\n" << Lines(lines);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(FILES[i], lines[i].subject) << c.what;
            if (c.file && lines[i].subject == c.file)
                EXPECT_EQ(c.line, LineText(lines[i])) << c.what;
            else
                EXPECT_EQ(Verdict::Ok, lines[i].verdict) << c.what << ": " << LineText(lines[i]);
        }
    }
    // The unspoiled folder again, this time with the whole text of all five lines compared, the
    // function counts included. An extension that gains or loses an export needs its number
    // changed here.
    InstalledFolder sound("sound");
    LoadedExtensions loaded;
    const auto lines = CheckFiles(sound.path, ReleaseVersion(), &loaded);
    EXPECT_EQ("ok   edit.dll: " + WIDTH + " DLL, loads, 22 functions as the runtime reads them, "
              "version " + VERSION + "\n"
              "ok   lxqshort.dll: " + WIDTH + " DLL, loads, 9 functions as the runtime reads them, "
              "version " + VERSION + "\n"
              "ok   sysprobe.dll: " + WIDTH + " DLL, loads, 6 functions as the runtime reads them, "
              "version " + VERSION + "\n"
              "ok   cursorhop.dll: " + WIDTH + " DLL, loads, 1 functions as the runtime reads them, "
              "version " + VERSION + "\n"
              "ok   Vidlaunch.exe: " + WIDTH + " program, version " + VERSION + "\n",
              Lines(lines));
    // The sound ones stay loaded for the checks that use them.
    EXPECT_TRUE(loaded.edit && loaded.lxqshort && loaded.sysprobe && loaded.cursorhop);
    // Must come before `sound` is destroyed at the closing brace, or its DLLs could not be
    // deleted.
    Unload(&loaded);
}

// ---------------------------------------------------------------------------------------
// The display with modes of the test's choosing (the screen measured is this one).

class OfferedModes : public DisplayModes {
public:
    // `modes` and `refused` grow together, so one index serves both. With `refuse` the mode is
    // listed, yet Test turns it down.
    void Add(DWORD width, DWORD height, DWORD bits, bool refuse = false) {
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = width;
        mode.dmPelsHeight = height;
        mode.dmBitsPerPel = bits;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        modes.push_back(mode);
        refused.push_back(refuse);
    }
    // Answers like the system's listing: FALSE past the end tells the caller to stop. The number
    // of the mode handed out is kept for Test.
    BOOL Enumerate(DWORD number, DEVMODEA* mode) override {
        if (number >= modes.size())
            return FALSE;
        *mode = modes[number];
        last = number;
        return TRUE;
    }
    // Answers for the mode enumerated last, not for the one passed in, so it fits a caller that
    // tests a mode before it enumerates the next. The request is recorded exactly as it came, its
    // dmFields included, for the tests to look at.
    LONG Test(DEVMODEA* mode) override {
        tested.push_back(*mode);
        return refused[last] ? DISP_CHANGE_BADMODE : DISP_CHANGE_SUCCESSFUL;
    }
    std::vector<DEVMODEA> modes, tested;
    std::vector<bool> refused;
    DWORD last = 0;
};

struct ScreenNow {
    int width, height, bits;
};

// The tests build their modes and expected texts from these values, so they do not depend on one
// particular display size or depth.
ScreenNow MeasureHere() {
    HDC screen = GetDC(nullptr);
    ScreenNow now = {GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES),
                     GetDeviceCaps(screen, BITSPIXEL)};
    ReleaseDC(nullptr, screen);
    return now;
}

// What this display lists, found here: a 640 by 480 mode at the depth in force or not.
bool Lists640By480AtTheDepthInForce() {
    const int bits = MeasureHere().bits;
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    // Mode numbers count up from 0 until the call returns FALSE. dmSize has to be set before the
    // first call, since it tells Windows how large the structure is.
    for (DWORD number = 0; EnumDisplaySettingsA(nullptr, number, &mode); ++number) {
        if (mode.dmPelsWidth == 640 && mode.dmPelsHeight == 480 &&
            static_cast<int>(mode.dmBitsPerPel) == bits)
            return true;
    }
    return false;
}

// The launcher's own title, from Vidlaunch.exe as built.
std::string LauncherTitle() {
    // Loaded as a data file, the program gives access to its resources without any of its code
    // running.
    HMODULE launcher = LoadLibraryExA((ProgramFolder() + "Vidlaunch.exe").c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE);
    // Zeroed, so a string that cannot be loaded gives an empty title, not stray bytes.
    char title[64] = {};
    LoadStringA(launcher, 57344, title, sizeof title);
    FreeLibrary(launcher);
    return title;
}

// Offers no usable mode and compares the whole failure line, including the launcher's message, its
// title and the hint about the other colour depth.
TEST(Display, WithoutA640By480ModeAtTheDepthTheLaunchersFailureIsToldWordForWord) {
    const ScreenNow here = MeasureHere();
    // On a display that is 640 by 480 already the situation tested here would not arise, so the
    // test stops.
    ASSERT_FALSE(here.width == 640 && here.height == 480) << "this display is 640 by 480 already";
    OfferedModes modes;
    // Always differs from the depth in force: 16 gives 32, and 32 or 24 gives 16.
    const int other = here.bits == 16 ? 32 : 16;
    // The first mode has the wrong depth, the second the wrong size, and the third fits but is
    // refused. Hence "1 listed, refused when tested" counts only the third, and the first supplies
    // the advice about the colour depth.
    modes.Add(640, 480, other);
    modes.Add(800, 600, here.bits);
    modes.Add(640, 480, here.bits, true);
    const std::vector<CheckLine> lines = DisplayLines(LookAtDisplay(modes));
    const std::string size = std::to_string(here.width) + " by " + std::to_string(here.height);
    EXPECT_EQ("FAIL 640 by 480: no 640 by 480 mode at " + std::to_string(here.bits) +
                  " bits per pixel that the display accepts (1 listed, refused when tested): "
                  "Vidlaunch will show \"Could not switch display mode!\" (title \"" +
                  LauncherTitle() + "\") and the course will run at " + size +
                  ". The display has 640 by 480 at " + std::to_string(other) +
                  " bits per pixel: set that colour depth in the display settings, or install "
                  "the display adapter's own driver",
              LineText(lines[1]));
    // Only the beginning is compared, because what follows the depth, such as a refresh rate,
    // depends on the display.
    const std::string mode = "ok   display: " + size + " at " + std::to_string(here.bits) + " bits per pixel";
    EXPECT_EQ(0u, LineText(lines[0]).find(mode)) << LineText(lines[0]) << "\nnot beginning " << mode;
}

// Three fitting modes are offered, of which the first is refused. The check must go on to the
// second, accept it, and leave the third untested.
TEST(Display, TheLaunchersModeIsOnlyTestedAsTheLauncherWouldAskForIt) {
    const ScreenNow here = MeasureHere();
    OfferedModes modes;
    modes.Add(640, 480, here.bits, true);
    modes.Add(640, 480, here.bits);
    modes.Add(640, 480, here.bits);
    const std::vector<CheckLine> lines = DisplayLines(LookAtDisplay(modes));
    EXPECT_EQ("ok   640 by 480: the display can be set to 640 by 480 at " +
                  std::to_string(here.bits) +
                  " bits per pixel (tested, not set): Vidlaunch will switch to it and back",
              LineText(lines[1]));
    ASSERT_EQ(2u, modes.tested.size()) << "the first accepted mode ends the search";
    for (const DEVMODEA& mode : modes.tested) {
        // The modes were offered with the depth among their fields, but the request to test must
        // name width and height alone. The comparison is exact, so an extra flag fails too.
        EXPECT_EQ(static_cast<DWORD>(DM_PELSWIDTH | DM_PELSHEIGHT), mode.dmFields);
        EXPECT_EQ(640u, mode.dmPelsWidth);
        EXPECT_EQ(480u, mode.dmPelsHeight);
    }
}

TEST(Display, TheSystemsOwnModesAskedForReal) {
    // The expectation comes from a separate walk through the system's modes, not from the code
    // under test. A mode that is listed but refused would make the two disagree.
    const bool listed = Lists640By480AtTheDepthInForce();
    DisplayModes system;
    const CheckLine line = DisplayLines(LookAtDisplay(system))[1];
    EXPECT_EQ(listed ? Verdict::Ok : Verdict::Fail, line.verdict) << LineText(line);
    // Puts the line in the test's output, as the verdict alone does not show what this display
    // offered.
    std::printf("this display, as the check sees it: %s\n", LineText(line).c_str());
}

// ---------------------------------------------------------------------------------------
// Fonts

TEST(Fonts, TheCoursesFacesAreTrueTypeHereAndAMissingOneIsNamedWithWhatShowsInstead) {
    // The prefix maps the three to metric twins (tools/wine-fonts.reg) under their own names.
    for (const char* face : COURSE_FACES)
        EXPECT_EQ(std::string("ok   ") + face + ": TrueType", LineText(FaceLine(LookAtFace(face))));
    // A name that no font is expected to have, so Windows must substitute one.
    const CheckLine missing = FaceLine(LookAtFace("Nosuch Face 27"));
    EXPECT_EQ(Verdict::Fail, missing.verdict);
    const std::string lead = "not installed: Windows shows ";
    ASSERT_EQ(0u, missing.text.find(lead)) << missing.text;
    // Cuts out the face between the lead and " in its place". With "not installed: Windows shows
    // Arial in its place" that leaves "Arial".
    const std::string shown = missing.text.substr(lead.size(), missing.text.find(" in its place") - lead.size());
    // "another face" is what FaceLine writes when it got no name, so finding it means the
    // substitute was not read.
    EXPECT_FALSE(shown.empty() || shown == "Nosuch Face 27" || shown == "another face") << missing.text;
}

// ---------------------------------------------------------------------------------------
// coursecheck.exe itself

struct CheckRun {
    // Stays 99 when the program could not be started or did not end in time, so such a run does
    // not pass for one of the program's own statuses.
    DWORD exitCode = 99;
    std::vector<std::string> lines;
    std::string all;
};

// Runs coursecheck.exe with `arguments`, on `desktop` when given, and collects what it says.
CheckRun RunCheck(const std::string& arguments, VirtualDesktop* desktop = nullptr) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string outputPath = std::string(temp) + "coursecheck_test_output.txt";
    // The TRUE makes the file handle inheritable; without it the child process could not write to
    // it.
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                CREATE_ALWAYS, 0, nullptr);
    // `arguments` is appended as it is, so it has to begin with a blank, as in " --help".
    const std::string commandLine = Quoted(ProgramFolder() + "coursecheck.exe") + arguments;
    PROCESS_INFORMATION started = {};
    if (desktop) {
        started = desktop->Start(commandLine, true, output);
    } else {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        // Both streams go to one file, so messages about misuse, which go to standard error, are
        // collected too.
        startup.hStdOutput = startup.hStdError = output;
        // CreateProcessA takes a writable buffer for the command line, so the text is copied to
        // one and ended with a null.
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &started))
            CloseHandle(started.hThread);
    }
    // The child has its own copy of the handle. This one is closed now, since the file could not
    // be deleted at the end while it stayed open.
    CloseHandle(output);
    CheckRun run;
    // A null process means the start failed; the run then comes back with 99 and whatever the file
    // holds, which is nothing.
    if (started.hProcess) {
        // The wait has a limit, so a hanging check fails its test and does not block the whole
        // run. The 98 given to a stopped process is not read back.
        if (WaitForSingleObject(started.hProcess, Patiently() * 2) == WAIT_OBJECT_0)
            GetExitCodeProcess(started.hProcess, &run.exitCode);
        else
            TerminateProcess(started.hProcess, 98);
        CloseHandle(started.hProcess);
    }
    std::ifstream file(outputPath);
    std::string line;
    while (std::getline(file, line)) {
        // Drops a carriage return that the reading left at the end, so lines compare equal
        // whichever line ending arrives.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        run.lines.push_back(line);
        run.all += line + "\n";
    }
    DeleteFileA(outputPath.c_str());
    return run;
}

// The line about `subject`, "" when there is none.
std::string LineAbout(const CheckRun& run, const std::string& subject) {
    for (const std::string& line : run.lines) {
        // The subject starts at column 5, after the padded verdict, and must be followed by ": ".
        // So "display" finds "ok   display: ..." but not the line on 640 by 480, whose text also
        // mentions the display. The length test keeps the start position inside the line.
        if (line.size() > 5 && line.compare(5, subject.size() + 2, subject + ": ") == 0)
            return line;
    }
    return "";
}

// Every line but the first and the last is a check's, ok, WARN or FAIL; the last counts them.
void ExpectWellFormed(const CheckRun& run) {
    // The least is a heading, one check and the tally. A failure returns from this function only,
    // before front() and back() are used on an empty list; the calling test carries on.
    ASSERT_GE(run.lines.size(), 3u) << run.all;
    EXPECT_EQ(0u, run.lines.front().find("coursecheck " + VERSION + ": ")) << run.all;
    int passed = 0, warnings = 0, failed = 0;
    // Runs from the second line to the last but one. Writing i + 1 on the left avoids subtracting
    // from an unsigned size.
    for (size_t i = 1; i + 1 < run.lines.size(); ++i) {
        const std::string verdict = run.lines[i].substr(0, 5);
        // Each comparison adds 1 or 0. The blanks belong to the verdict, so wrong padding fails
        // here as well.
        passed += verdict == "ok   ";
        warnings += verdict == "WARN ";
        failed += verdict == "FAIL ";
        EXPECT_TRUE(verdict == "ok   " || verdict == "WARN " || verdict == "FAIL ") << run.lines[i];
    }
    // The tally is rebuilt from the lines themselves, so a line counted but not printed, or
    // printed but not counted, shows up.
    EXPECT_EQ("coursecheck: " + std::to_string(passed) + " passed, " + std::to_string(warnings) +
                  " warnings, " + std::to_string(failed) + " failed",
              run.lines.back());
    // Only failures turn the status to 1; a run with warnings still ends with 0.
    EXPECT_EQ(failed ? 1u : 0u, run.exitCode) << run.all;
}

// Builds the line expected for this machine's own device count, so the tests pass with and without
// sound hardware. The remark about sysprobe.dll is fixed, so the line matches only if the count
// came through that DLL.
std::string SoundLineHere() {
    const UINT devices = waveOutGetNumDevs();
    if (devices)
        return "ok   sound: " + std::to_string(devices) + " wave output device" +
               (devices == 1 ? "" : "s") + " (as sysprobe.dll tells the course)";
    return "WARN sound: no wave output device (as sysprobe.dll tells the course): the course's "
           "audio will not play. Connect speakers or headphones, install the sound driver, and "
           "run the check again";
}

class CheckProgram : public ::testing::Test {
protected:
    // One desktop serves all tests of this fixture and is deleted after the last. SetUp calls
    // Reset on it before each test.
    static void SetUpTestSuite() {
        desktop = new VirtualDesktop("coursecheck_test", "coursecheck1024x768", 1024, 768);
    }
    static void TearDownTestSuite() {
        delete desktop;
        desktop = nullptr;
    }
    void SetUp() override {
        // A failure here makes the test framework skip the test's body, so the tests may use the
        // desktop without asking again.
        ASSERT_TRUE(desktop->up) << "the virtual desktop did not come up";
        ASSERT_TRUE(desktop->Reset());
    }
    static VirtualDesktop* desktop;
};
// The static member needs this definition outside the class; it is null until SetUpTestSuite runs.
VirtualDesktop* CheckProgram::desktop;

TEST_F(CheckProgram, OnADisplayWith640By480EverythingIsReadyButWhatThisMachineLacks) {
    const CheckRun run = RunCheck("", desktop);
    ExpectWellFormed(run);
    // Status 0 means no check failed, including the files and fonts that the table below does not
    // list. A machine without sound passes, as that only warns.
    EXPECT_EQ(0u, run.exitCode) << run.all;
    // Whole lines are compared, with values that belong to this desktop: 1024 by 768, 32 bits and
    // 60 Hz. A change of wording in a check has to be made here too.
    const struct {
        const char* subject;
        std::string line;
    } expected[] = {
        {"640 by 480", "ok   640 by 480: the display can be set to 640 by 480 at 32 bits per pixel "
                       "(tested, not set): Vidlaunch will switch to it and back"},
        {"display", "ok   display: 1024 by 768 at 32 bits per pixel, 60 Hz"},
        {"colour scheme", "ok   colour scheme: not a contrast scheme (window #FFFFFF, text #000000)"},
        {"sound", SoundLineHere()},
        {"passage box", "ok   passage box: shown without its marks; a click on answer 2 assigned "
                        "\"currentAnswer\" 2, and EditboxErase gave it back"},
        // The written rule on the default scheme: the chosen answer white on black.
        {"chosen answer", "ok   chosen answer: drawn on #000000 to its last character, where the "
                          "other answer shows #FFFFFF"},
        {"essay box", "ok   essay box: typed \"ready\" with real keys; EditboxGetText read it back"},
        {"left behind", "ok   left behind: nothing: no window, no changed system colour"},
    };
    for (const auto& line : expected)
        EXPECT_EQ(line.line, LineAbout(run, line.subject)) << run.all;
    // Nothing was set: no display change was announced, the screen is as it was.
    EXPECT_EQ("", desktop->Changes());
    // Measured after the program has ended, so a mode set and not put back would be seen.
    const Screen after = desktop->Measure();
    EXPECT_EQ(1024, after.width);
    EXPECT_EQ(768, after.height);
}

TEST_F(CheckProgram, OnAContrastSchemeTheBoxStillWorksAndTheSchemeIsKept) {
    // White on black with a cyan selection, as a user sets it; put back afterwards.
    const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    // Goes with `elements` entry by entry: window black, its text white, the selection cyan with
    // black text.
    const COLORREF scheme[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0)};
    COLORREF saved[4];
    // Read before the change, as these are the only record of the colours to return to.
    for (int i = 0; i < 4; ++i)
        saved[i] = GetSysColor(elements[i]);
    ASSERT_TRUE(SetSysColors(4, elements, scheme));
    const CheckRun run = RunCheck("", desktop);
    // Taken between the end of the check and the restoring below; later the saved colours would be
    // in force and nothing could be told from them.
    COLORREF after[4];
    for (int i = 0; i < 4; ++i)
        after[i] = GetSysColor(elements[i]);
    // System colours reach beyond this process, so they are put back before the expectations are
    // evaluated.
    SetSysColors(4, elements, saved);

    ExpectWellFormed(run);
    EXPECT_EQ("ok   colour scheme: a contrast scheme is in force, window #000000, text #FFFFFF: "
              "the text boxes follow it; the shading, the key answer's yellow and the blue box "
              "keep their own light colours with black text",
              LineAbout(run, "colour scheme")) << run.all;
    // Only the verdict is compared for the two boxes; the default scheme's test holds their full
    // wording.
    EXPECT_EQ(0u, LineAbout(run, "passage box").find("ok   ")) << run.all;
    EXPECT_EQ(0u, LineAbout(run, "essay box").find("ok   ")) << run.all;
    EXPECT_EQ("ok   left behind: nothing: no window, no changed system colour",
              LineAbout(run, "left behind")) << run.all;
    // On white on black the chosen answer is the window's colours swapped: a white ground where
    // the other answer shows the black window.
    EXPECT_EQ("ok   chosen answer: drawn on #FFFFFF to its last character, where the other "
              "answer shows #000000",
              LineAbout(run, "chosen answer")) << run.all;
    // Compared with the scheme and not with the saved colours: the check must leave in place what
    // it found when it started.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scheme[i], after[i]) << "system colour " << elements[i] << " after the check";
}

// Runs without a virtual desktop, so the program meets the real display, and asks for the page as
// well. The console lines then serve as the expectation for the page's rows.
TEST(CheckProgramHere, ThisDisplaysModesAndThePageOfTheSameLines) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string page = std::string(temp) + "coursecheck_test_page.html";
    // Removes a page left by an earlier run, which could otherwise pass for the one this run
    // should write.
    DeleteFileA(page.c_str());
    const CheckRun run = RunCheck(" --html " + Quoted(page));
    ExpectWellFormed(run);
    // This display's own modes, asked for real: the line says what the launcher would meet.
    const ScreenNow here = MeasureHere();
    const bool listed = Lists640By480AtTheDepthInForce();
    const std::string switchLine = LineAbout(run, "640 by 480");
    // The expected beginning has no remark about refused modes, because none is listed at this
    // depth. The rest of the line depends on the display and is left out.
    if (!listed)
        EXPECT_EQ(0u, switchLine.find("FAIL 640 by 480: no 640 by 480 mode at " +
                                      std::to_string(here.bits) + " bits per pixel: Vidlaunch "
                                      "will show \"Could not switch display mode!\""))
            << run.all;
    else
        EXPECT_EQ(0u, switchLine.find("ok   ")) << run.all;

    // The page is read whole and closed before it is deleted, as an open file could not be
    // removed.
    std::ifstream file(page.c_str());
    std::stringstream html;
    html << file.rdbuf();
    file.close();
    DeleteFileA(page.c_str());
    // Leaves out the heading and the tally, which have no row in the table.
    for (size_t i = 1; i + 1 < run.lines.size(); ++i) {
        const std::string& line = run.lines[i];
        // The first ": " ends the subject, since the verdict before it holds no colon.
        const size_t colon = line.find(": ");
        std::string verdict = line.substr(0, 4);
        // "ok" fills its four characters with two blanks, which the page does not have; WARN and
        // FAIL need no trimming.
        while (verdict.back() == ' ')
            verdict.pop_back();
        // For "ok   sound: 1 wave ..." the colon is at 10, so five characters from column 5 give
        // "sound" and the row "<td>ok</td><td>sound</td>". The subject is not escaped here, so one
        // with & < > or a quote would not be found.
        const std::string row = "<td>" + verdict + "</td><td>" + line.substr(5, colon - 5) + "</td>";
        EXPECT_NE(std::string::npos, html.str().find(row)) << row;
    }
    // The page must end with the same tally text as the console.
    EXPECT_NE(std::string::npos, html.str().find(run.lines.back())) << html.str();
}

// Each case is refused before any check runs. The output is the reason followed by the usage, in
// that order, as both go to standard error.
TEST(CheckProgramHere, MisuseEndsWithStatus2AndTheUsage) {
    const struct {
        std::string arguments;
        std::string first;
    } cases[] = {
        {" --verbose", "coursecheck: unknown option --verbose"},
        {" --html", "coursecheck: --html needs the name of the page to write"},
        {" a b", "coursecheck: one folder only (a, then b); quote a folder whose name has blanks"},
        {" " + Quoted(ProgramFolder() + "no such folder"),
         "coursecheck: " + ProgramFolder() + "no such folder is not a folder"},
    };
    for (const auto& c : cases) {
        const CheckRun run = RunCheck(c.arguments);
        EXPECT_EQ(2u, run.exitCode) << c.arguments << "\n" << run.all;
        // Guards the two lines read below; a program that did not start would have left none.
        ASSERT_GE(run.lines.size(), 2u) << run.all;
        EXPECT_EQ(c.first, run.lines[0]);
        EXPECT_EQ("usage: coursecheck.exe [FOLDER] [--html REPORT]", run.lines[1]);
    }
    // Help that was asked for is no misuse: the status is 0 and the usage comes first, with no
    // message before it.
    const CheckRun help = RunCheck(" --help");
    EXPECT_EQ(0u, help.exitCode);
    // Without output the comparison is made with "", so the test fails and does not read a line
    // that is not there.
    EXPECT_EQ("usage: coursecheck.exe [FOLDER] [--html REPORT]", help.lines.empty() ? "" : help.lines[0]);
}

}  // namespace
