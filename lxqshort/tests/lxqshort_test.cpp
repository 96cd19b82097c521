// lxqshort.dll as the runtime sees it: loaded by path and called through its exports, with a
// tutorial window stand-in in this process that takes over and decodes what it is sent.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "frame/tutorial_protocol.h"
#include "tests/support/import_shim.h"
#include "tests/support/patience.h"
#include "tests/support/test_window.h"
#include "tests/support/ziz_window.h"

namespace {

// What the tutorial window stand-in received, records decoded and their blocks freed.
struct Block {
    // Read up to the first NUL, or to the block's size when there is none.
    std::string text;
    SIZE_T size;
    UINT lockCount;
};
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Block record;
    // The record as raw bytes, so a test can check the layout by offset instead of trusting the
    // struct that the DLL was built with.
    std::vector<unsigned char> recordBytes;
    Block texts[3];
};
// Filled while the export is still running: SendMessage to a window of the same thread calls its
// procedure directly, so these messages need no pumping.
std::vector<Received> received;

// Blocks from the DLL are given back through the heap shim, which checks their guards.
int strayBlocks = 0;  // handed-over handles the DLL never allocated

Block TakeOver(HGLOBAL handle) {
    // Size and lock count are read first, because the lock below would raise the count and the
    // block is gone once it is taken back.
    Block block = {"", BlockSize(handle), GlobalFlags(handle) & GMEM_LOCKCOUNT};
    if (const char* text = static_cast<const char*>(GlobalLock(handle))) {
        block.text.assign(text, strnlen(text, block.size));
        GlobalUnlock(handle);
    }
    strayBlocks += TakeBackBlock(handle) ? 0 : 1;
    return block;
}

LRESULT CALLBACK TutorialProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The range test covers all three tutorial messages, as FLAREMSG_TUTFINISHED lies between
    // these two.
    if (message < FLAREMSG_TUTSTARTED || message > FLAREMSG_WRITEEPR)
        return DefWindowProcA(window, message, wParam, lParam);
    Received r = {message, wParam, lParam, {}, {}, {}};
    if (message == FLAREMSG_WRITEEPR) {
        HGLOBAL handle = reinterpret_cast<HGLOBAL>(lParam);
        r.record = {"", BlockSize(handle), GlobalFlags(handle) & GMEM_LOCKCOUNT};
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(handle));
        // Copied before the block is given back; the text handles are then read from the copy.
        r.recordBytes.assign(bytes, bytes + r.record.size);
        GlobalUnlock(handle);
        strayBlocks += TakeBackBlock(handle) ? 0 : 1;
        for (int i = 0; i < 3; ++i) {
            std::uintptr_t text;
            // The record begins with its three text handles, at offsets 0, 4 and 8 in a 32-bit
            // build and 0, 8 and 16 in a 64-bit one.
            std::memcpy(&text, &r.recordBytes[i * sizeof(void*)], sizeof text);
            r.texts[i] = TakeOver(reinterpret_cast<HGLOBAL>(text));
        }
    }
    received.push_back(r);
    return 0;
}

// Main windows of this process record the close requests they get and stay open.
std::set<HWND> closeRequests;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The default procedure would destroy the window here. Answering without it keeps the handle
    // valid for the rest of the test.
    if (message == WM_CLOSE) {
        closeRequests.insert(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void PumpMessages() {
    MSG msg;
    // Close requests are posted, not sent, so they are recorded only once the queue is emptied.
    // The rounds with pauses let late messages arrive too.
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(20);
    }
}

using WindowCall = void(WINAPI*)(HWND);
using NoArgs = void(WINAPI*)();
using StringResult = HGLOBAL(WINAPI*)();
using WriteEpr = void(WINAPI*)(HWND, const char*, const char*, const char*, LONG);

// Loads the DLL once for all tests and routes its heap calls through the shim. Each test starts
// with empty records and fresh shim counts, makes its windows through Make, and ends with a check
// that the DLL's blocks came back.
class Lxqshort : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module = LoadLibraryA("lxqshort.dll");
        // The shim is tried only on a loaded module. SetUp reports either failure, and a fatal
        // failure there keeps the test body from running.
        shimmed = module && ShimGlobalHeap(module);
    }
    static void TearDownTestSuite() { FreeLibrary(module); }
    void SetUp() override {
        ASSERT_NE(nullptr, module) << "lxqshort.dll did not load";
        ASSERT_TRUE(shimmed) << "lxqshort.dll imports no GlobalAlloc/GlobalFree";
        received.clear();
        closeRequests.clear();
        strayBlocks = 0;
        ResetHeapShim();
    }
    void TearDown() override {
        // Destroying a parent destroys its children as well; the later call for such a child just
        // fails.
        for (HWND window : windows)
            DestroyWindow(window);
        // Whatever a test did, every block the DLL took is back, unharmed.
        EXPECT_EQ(0u, LiveBlocks());
        EXPECT_EQ(0, strayBlocks);
        EXPECT_HEAP_SHIM_CLEAN("lxqshort");
    }
    template <typename F>
    static F Export(const char* name) {
        auto f = reinterpret_cast<F>(GetProcAddress(module, name));
        // A function that returns a value cannot use the ASSERT macros, so a missing export is
        // reported here and null is returned.
        EXPECT_NE(nullptr, f) << name;
        return f;
    }
    HWND Make(const char* className, WNDPROC proc = MainWindowProc, HWND parent = nullptr) {
        windows.push_back(MakeTestWindow(className, proc, parent));
        EXPECT_NE(nullptr, windows.back()) << className;
        return windows.back();
    }
    HWND MakeTutorialWindow() { return Make(TUTORIAL_WINDOW_CLASS, TutorialProc); }

    // A string result taken over as the runtime does: its text, and whether it came unlocked.
    static std::string TakeString(HGLOBAL handle, UINT* lockCount = nullptr) {
        EXPECT_NE(nullptr, handle);
        if (!handle)
            return "(null)";
        // Has to be read before TakeOver, which gives the block back.
        if (lockCount)
            *lockCount = GlobalFlags(handle) & GMEM_LOCKCOUNT;
        return TakeOver(handle).text;
    }

    static HMODULE module;
    static bool shimmed;
    std::vector<HWND> windows;
};
HMODULE Lxqshort::module;
bool Lxqshort::shimmed;

TEST_F(Lxqshort, TutStartedActivatesAndTellsTheTutorialWindow) {
    auto tutStarted = Export<WindowCall>("TutStarted");
    auto tutFinished = Export<NoArgs>("TutFinished");
    HWND course = Make("ZIZMainClass");
    HWND other = Make("LxqOther");
    MakeTutorialWindow();

    // The focus starts on the other window, so finding it on the course window afterwards proves
    // that the call moved it.
    SetFocus(other);
    tutStarted(course);
    EXPECT_EQ(course, GetFocus());
    EXPECT_EQ(course, GetActiveWindow());

    // A handle that is no window activates nothing and is still passed on.
    SetFocus(other);
    HWND bogus = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x12340ff0));
    // The rest means something only if this value is no window, so the test stops here if it
    // happens to be one.
    ASSERT_FALSE(IsWindow(bogus));
    tutStarted(bogus);
    EXPECT_EQ(other, GetFocus());
    // Null is passed on as well: the lParam expected for it below is 0.
    tutStarted(nullptr);
    tutFinished();

    const struct { UINT message; LPARAM lParam; } expected[] = {
        {FLAREMSG_TUTSTARTED, reinterpret_cast<LPARAM>(course)},
        {FLAREMSG_TUTSTARTED, reinterpret_cast<LPARAM>(bogus)},
        {FLAREMSG_TUTSTARTED, 0},
        {FLAREMSG_TUTFINISHED, 0},
    };
    // Fatal on a mismatch, since the loop below indexes four entries.
    ASSERT_EQ(4u, received.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i].message, received[i].message) << i;
        EXPECT_EQ(0u, received[i].wParam) << i;
        EXPECT_EQ(expected[i].lParam, received[i].lParam) << i;
    }
}

// With nobody to tell, TutStarted must still activate its window, and TutFinished must return
// without doing anything.
TEST_F(Lxqshort, WithoutTutorialWindowOnlyTheActivationHappens) {
    HWND course = Make("ZIZMainClass");
    HWND other = Make("LxqOther");
    SetFocus(other);
    Export<WindowCall>("TutStarted")(course);
    EXPECT_EQ(course, GetFocus());
    Export<NoArgs>("TutFinished")();

    auto makeActive = Export<WindowCall>("MakeThisWindowActive");
    makeActive(other);
    EXPECT_EQ(other, GetFocus());
    // Null is no window, so the focus stays where the call before put it.
    makeActive(nullptr);
    EXPECT_EQ(other, GetFocus());
    EXPECT_TRUE(received.empty());
}

TEST_F(Lxqshort, PerformanceRecordCarriesTextHandlesFirstThenFirstAndNumber) {
    auto writeEpr = Export<WriteEpr>("TP_WriteEPR");
    MakeTutorialWindow();
    // 65536 characters, to show that a long text is carried whole and not cut.
    const std::string longText(64 * 1024, 'L');
    HWND first = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));

    const struct {
        const char* texts[3];
        LONG number;
        std::string expected[3];
    } cases[] = {
        {{"", "", ""}, 7, {" ", " ", " "}},
        {{nullptr, nullptr, nullptr}, -1, {" ", " ", " "}},
        {{"lesson 3", longText.c_str(), "C:\\A\\B"}, 0x7FFFFFFF, {"lesson 3", longText, "C:\\A\\B"}},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that entry 0 is this case's record.
        received.clear();
        writeEpr(first, c.texts[0], c.texts[1], c.texts[2], c.number);
        ASSERT_EQ(1u, received.size());
        const Received& r = received[0];
        EXPECT_EQ(FLAREMSG_WRITEEPR, r.message);
        EXPECT_EQ(0u, r.wParam);
        EXPECT_EQ(0u, r.record.lockCount);
        // Three text handles, the first argument and the number, 11 bytes unset: 31 bytes on
        // the runtime's 32-bit target, the 64-bit twin's handles wider.
        ASSERT_EQ(4 * sizeof(void*) + 4 + 11, r.record.size);
        std::uintptr_t firstField;
        std::int32_t number;
        // After the three text handles come the first argument and the number: offsets 12 and 16
        // in a 32-bit build, 24 and 32 in a 64-bit one.
        std::memcpy(&firstField, &r.recordBytes[3 * sizeof(void*)], sizeof firstField);
        std::memcpy(&number, &r.recordBytes[4 * sizeof(void*)], sizeof number);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first), firstField);
        EXPECT_EQ(c.number, number);
        for (int i = 0; i < 3; ++i) {
            // Empty and null texts arrive as one blank. The path in the last case keeps its
            // backslashes, as record texts are not given tildes.
            EXPECT_EQ(c.expected[i], r.texts[i].text) << i;
            EXPECT_EQ(0u, r.texts[i].lockCount) << i;
            // Measured on the text passed in, so an empty or null one still needs a block of at
            // least 3 bytes.
            const size_t length = c.texts[i] ? std::strlen(c.texts[i]) : 0;
            EXPECT_GE(r.texts[i].size, length + 3) << i;
        }
    }
}

TEST_F(Lxqshort, NoTutorialWindowNoRecordAndNothingAllocated) {
    auto writeEpr = Export<WriteEpr>("TP_WriteEPR");
    const std::string text(1000, 't');
    writeEpr(nullptr, "a", "b", "c", 1);
    EXPECT_EQ(0, BlocksKeptOver(3, [&](int i) { writeEpr(nullptr, text.c_str(), text.c_str(), text.c_str(), i); }));
    // The export looks for the tutorial window before it takes any block, so without one there is
    // nothing to allocate.
    EXPECT_EQ(0, heap_shim::state().allocations);
    // This export has an empty body; null arguments must pass without any effect.
    Export<void(WINAPI*)(HWND, const char*)>("writeEPR_TPF")(nullptr, nullptr);
    EXPECT_TRUE(received.empty());
}

TEST_F(Lxqshort, KillAllClosesEveryOtherTopLevelMainWindowOfEveryProcess) {
    auto killAll = Export<WindowCall>("KillAllOldPackagedAPWwindows");
    // Windows are enumerated across processes, so two main windows in helper processes must be
    // closed too, while the one of another class must stay.
    ZizWindowProcess helpers[2] = {StartZizWindow("ZIZMainClass"), StartZizWindow("ZIZMainClass")};
    ZizWindowProcess otherClass = StartZizWindow("LxqOtherProcessClass");
    for (const auto& helper : helpers)
        ASSERT_NE(nullptr, helper.window) << "the helper window did not come";
    ASSERT_NE(nullptr, otherClass.window);

    HWND keep = Make("ZIZMainClass");
    HWND stale1 = Make("ZIZMainClass");
    HWND stale2 = Make("ZIZMainClass");
    Make("ZIZMainClass", MainWindowProc, keep);  // a child: never closed
    // Only 28 characters of a class name are read while enumerating. The cut name is still
    // ZIZMainClass plus 16 letters, so it must not count as a match.
    const std::string longName = "ZIZMainClass" + std::string(200, 'x');
    Make(longName.c_str());
    Make("LxqOther");
    HWND edit = Make("LxqFocus", MainWindowProc, keep);

    // A focus window whose class name does not fit the scratch block is read cut.
    const std::string hugeName(255, 'f');
    // The name has 255 characters and at most 253 are read. It is not the presentation class
    // either way, so the enumeration goes ahead.
    SetFocus(Make(hugeName.c_str(), MainWindowProc, keep));
    killAll(keep);
    PumpMessages();
    // An exact set: the kept window, its child, the long class name and the other class must all
    // be absent.
    EXPECT_EQ((std::set<HWND>{stale1, stale2}), closeRequests);
    // The windows in the helper processes are expected to close for real, so the test waits for
    // them.
    for (auto& helper : helpers)
        EXPECT_TRUE(ZizWindowEnded(helper, Patiently())) << "the other process's window was not closed";
    EXPECT_FALSE(ZizWindowEnded(otherClass, 0));

    closeRequests.clear();
    SetFocus(edit);
    // The two stale windows are still open and would record a request if the check of the keep
    // window let the call through.
    killAll(nullptr);  // no keep window: nothing happens
    HWND bogus = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x12340ff0));
    killAll(bogus);
    PumpMessages();
    EXPECT_TRUE(closeRequests.empty());
    for (auto& helper : helpers)
        StopZizWindow(&helper);
    StopZizWindow(&otherClass);
}

TEST_F(Lxqshort, KillAllClosesNothingWhilePresentationHasFocus) {
    auto killAll = Export<WindowCall>("KillAllOldPackagedAPWwindows");
    ZizWindowProcess helper = StartZizWindow("ZIZMainClass");
    ASSERT_NE(nullptr, helper.window);
    HWND keep = Make("ZIZMainClass");
    Make("ZIZMainClass");
    HWND presentation = Make("ZIZ_PRS_CLASS", MainWindowProc, keep);
    SetFocus(presentation);
    // Without the focus on the presentation window, the call would go on to close windows and the
    // test would not cover the guard.
    ASSERT_EQ(presentation, GetFocus());

    EXPECT_EQ(0, BlocksKeptOver(3, [&](int) { killAll(keep); })) << "scratch blocks are kept";
    // Each call reads the focus window's class and returns before the enumeration: three calls,
    // three blocks.
    EXPECT_EQ(3, heap_shim::state().allocations) << "one focus class read a call";
    PumpMessages();
    EXPECT_TRUE(closeRequests.empty());
    // Waits half a second, so that a wrongly posted close would have time to take effect in the
    // other process.
    EXPECT_FALSE(ZizWindowEnded(helper, 500));
    StopZizWindow(&helper);
}

TEST_F(Lxqshort, KillAllKeepsNoScratchBlockWhileEnumerating) {
    auto killAll = Export<WindowCall>("KillAllOldPackagedAPWwindows");
    HWND keep = Make("ZIZMainClass");
    HWND stale = Make("ZIZMainClass");
    Make("LxqOther");
    // The focus is on a plain main window, so each call gets past the presentation check and
    // enumerates.
    SetFocus(keep);
    EXPECT_EQ(0, BlocksKeptOver(3, [&](int) { killAll(keep); })) << "scratch blocks are kept";
    // Three blocks go to the focus class, one a call. More than three shows that the enumeration
    // read class names too.
    EXPECT_GT(heap_shim::state().allocations, 3) << "the enumeration read no class";
    PumpMessages();
    // Three calls post three requests to the stale window; the set holds it once.
    EXPECT_EQ((std::set<HWND>{stale}), closeRequests);
}

TEST_F(Lxqshort, CompanionPathIsABlankUntilLoadedThenItsFileWithTildes) {
    const struct { const char* function; const char* file; } companions[] = {
        {"GetLOGBOOKfile", "companion~1\\LOGBOOK.DLL"},
        {"GetLEXIQDLLfile", "companion~1\\LEXIQ.DLL"},
    };
    for (const auto& c : companions) {
        auto get = Export<StringResult>(c.function);
        // Starts at a value other than 0, so the check below passes only if the count was really
        // stored.
        UINT lockCount = 99;
        EXPECT_EQ(" ", TakeString(get(), &lockCount)) << c.function;
        EXPECT_EQ(0u, lockCount);

        // The folder name already holds a tilde, which must come through unchanged next to those
        // made from backslashes.
        HMODULE companion = LoadLibraryA(c.file);
        ASSERT_NE(nullptr, companion) << c.file;
        char full[MAX_PATH];
        ASSERT_GT(GetFullPathNameA(c.file, sizeof full, full, nullptr), 0u);
        std::string expected = full;
        std::replace(expected.begin(), expected.end(), '\\', '~');
        const std::string path = TakeString(get(), &lockCount);
        EXPECT_EQ(0u, lockCount);
        // Windows paths ignore case, and the loader may report the name in other letters than the
        // test used.
        EXPECT_STRCASEEQ(expected.c_str(), path.c_str()) << c.function;
        EXPECT_EQ(std::string::npos, path.find('\\'));
        // After this the module is no longer found by name, so the export must fall back to the
        // blank: it looks the module up anew on each call.
        FreeLibrary(companion);
        EXPECT_EQ(" ", TakeString(get())) << c.function << " after unloading";
    }
}

// Runs arguments_probe.exe with `arguments` after its name and returns what it printed:
// lxqshort's Get32BitCommandLine in that process, between brackets.
std::string ProbeArguments(const std::string& arguments) {
    // The TRUE makes both pipe ends inheritable, which the child needs in order to write to its
    // end.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return "(no pipe)";
    // The read end stays with this process; the child gets only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    // Nothing is put between name and arguments, so each case brings its own leading blanks.
    std::string commandLine = "arguments_probe.exe" + arguments;
    const BOOL started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // Our copy of the write end must be closed before reading. While it is open the pipe never
    // reports its end, and the loop below would wait forever.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char chunk[4096];
        DWORD read;
        // Reads until the child's end closes, and only then waits for the process: a child with
        // 20000 characters to print could block on a full pipe if nobody read it.
        while (ReadFile(readEnd, chunk, sizeof chunk, &read, nullptr) && read)
            output.append(chunk, read);
        WaitForSingleObject(process.hProcess, Patiently());
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        output = "(not started)";
    }
    CloseHandle(readEnd);
    return output;
}

TEST_F(Lxqshort, CommandLineComesWithoutProgramNameAndWithTildes) {
    const struct { std::string arguments; std::string result; } cases[] = {
        {"  /p D:\\LESSON\\A.PKG", "[/p D:~LESSON~A.PKG]"},
        {"", "[]"},
        {" /p A.PKG  ", "[/p A.PKG  ]"},
        {" C:\\PROGRA~1\\A.PKG", "[C:~PROGRA~1~A.PKG]"},
        {" " + std::string(20000, '\\'), "[" + std::string(20000, '~') + "]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, ProbeArguments(c.arguments)) << c.arguments.substr(0, 40);
}

// Every export, with the 1st, 2nd, ... block it asks for refused: it returns its failure
// result (no string, no record), sends nothing that lacks its block, and keeps nothing.
TEST_F(Lxqshort, EveryRefusedBlockEndsInTheFailureResultAndLeavesNothing) {
    MakeTutorialWindow();
    HWND keep = Make("ZIZMainClass");
    HWND stale = Make("ZIZMainClass");
    SetFocus(keep);
    // Builds the check for an export that returns a string: the result is null exactly when a
    // block was refused, and a string that did come is taken back so that no block stays live.
    auto string = [](const char* name) {
        return [f = Export<StringResult>(name)] {
            HGLOBAL result = f();
            EXPECT_EQ(RefusedOne(), result == nullptr);
            if (result)
                TakeString(result);
        };
    };
    auto writeEpr = Export<WriteEpr>("TP_WriteEPR");
    auto killAll = Export<WindowCall>("KillAllOldPackagedAPWwindows");
    auto tutStarted = Export<WindowCall>("TutStarted");
    auto tutFinished = Export<NoArgs>("TutFinished");
    const struct {
        const char* name;
        std::function<void()> run;  // the call and its check
        int blocks;                    // how many a complete call takes
    } cases[] = {
        {"Get32BitCommandLine", string("Get32BitCommandLine"), 1},
        {"GetLOGBOOKfile", string("GetLOGBOOKfile"), 1},
        {"GetLEXIQDLLfile", string("GetLEXIQDLLfile"), 1},
        {"TP_WriteEPR", [&] {
             // The call is run again for each refusal, so what an earlier run sent must go first.
             received.clear();
             writeEpr(keep, "one", "two", "three", 5);
             // The three texts and the record go together, or nothing goes.
             ASSERT_EQ(RefusedOne() ? 0u : 1u, received.size());
             // After a refusal nothing was received, and entry 0 would not exist.
             if (!RefusedOne()) {
                 EXPECT_EQ("three", received[0].texts[2].text);
             }
         }, 4},
        {"KillAllOldPackagedAPWwindows", [&] {
             closeRequests.clear();
             killAll(keep);
             PumpMessages();
             // A class that cannot be read is no main window: nothing more is closed.
             if (RefusedOne())
                 EXPECT_TRUE(closeRequests.empty() || closeRequests == std::set<HWND>{stale});
             else
                 EXPECT_EQ(std::set<HWND>{stale}, closeRequests);
             // Holds with and without a refusal: the kept window is left out before its class is
             // read.
             EXPECT_EQ(0u, closeRequests.count(keep));
         }, -1},
        {"TutStarted", [&] { tutStarted(keep); }, 0},
        {"TutFinished", [&] { tutFinished(); }, 0},
    };
    for (const auto& c : cases) {
        // Runs the case repeatedly and checks after each run that no block is live or stray. The
        // count it returns is compared with the blocks a complete call takes, 4 for a record:
        // three texts and the record itself.
        const int made = WalkRefusals(c.run, [&](int refused) {
            EXPECT_EQ(0u, LiveBlocks()) << c.name << " refused at " << refused;
            EXPECT_EQ(0, strayBlocks) << c.name;
            EXPECT_HEAP_SHIM_CLEAN(c.name);
        });
        // A negative entry marks a count that depends on how many top-level windows the desktop
        // has, so only a lower bound is checked.
        if (c.blocks >= 0)
            EXPECT_EQ(c.blocks, made) << c.name;
        else
            EXPECT_GT(made, 1) << c.name;
    }
}

TEST_F(Lxqshort, PassToExeProcAnswersAsTheDefaultProcedure) {
    using Proc = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
    auto proc = Export<Proc>("tpPassToExeProc");
    HWND window = Make("LxqOther");
    SetWindowTextA(window, "caption");
    EXPECT_EQ(DefWindowProcA(window, WM_GETTEXTLENGTH, 0, 0), proc(window, WM_GETTEXTLENGTH, 0, 0));
    // "caption" has 7 letters. The fixed number shows that the two equal answers above are not
    // both just 0.
    EXPECT_EQ(7, proc(window, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace
