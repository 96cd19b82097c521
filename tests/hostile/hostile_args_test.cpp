// Every export of every extension, as its table lists it, called with bad values for each of
// its arguments in turn (the others sane): numbers at the edges for I and L, windows that are
// none, gone, foreign or the desktop for U, and null, empty, huge, high-byte and control
// strings for S; edit's exports in each state of its box, and after the host window is gone.
// No call may crash or hang, write past a block, free what it never took, or hand back a
// string that is locked, unterminated or not a block of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "edit/tests/host_windows.h"
#include "host/call_export.h"
#include "hostile_exports.h"
#include "tests/support/import_shim.h"
#include "tests/support/patience.h"

namespace {

using Word = std::intptr_t;

std::vector<std::string> messageBoxes;
int WINAPI RecordingMessageBoxA(HWND, LPCSTR text, LPCSTR, UINT) {
    messageBoxes.push_back(text ? text : "");
    return IDOK;
}

struct Value {
    std::string what;
    Word word;
};

// The strings, alive for the whole run.
const std::string megabyte(1 << 20, 'm');
std::string Words(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += "lorem ipsum dolor ";
    return text;
}
const std::string fewKilobytes = Words(3000);  // what may go into a box's control
std::string Bytes(int from, int to) {
    std::string text;
    for (int c = from; c <= to; ++c)
        text += static_cast<char>(c);
    return text;
}
const std::string highBytes = Bytes(0x80, 0xFF);
// wine's EDIT control itself (a bare one, none of our code) ends in a page fault in gdi32
// when its text holds the run 0x80..0x9F; what goes into a box takes the bytes from 0xA0.
const std::string highLetters = Bytes(0xA0, 0xFF);
const std::string controls = std::string("a\x01\x02\t\r\n\x1b%s%n%s%n\x7f|]^") + "b";
const std::string empty;

Word Text(const std::string& text) {
    return reinterpret_cast<Word>(text.c_str());
}

// The string values; `longOne` is the huge one the argument may take, and `intoBox` says
// whether the argument ends up in a box's control.
std::vector<Value> Strings(const std::string& longOne, bool intoBox) {
    std::vector<Value> values = {{"null", 0}, {"\"\"", Text(empty)},
                                 intoBox ? Value{"bytes 0xA0..0xFF", Text(highLetters)}
                                         : Value{"bytes 0x80..0xFF", Text(highBytes)},
                                 {"control characters and %s%n", Text(controls)}};
    values.push_back({std::to_string(longOne.size()) + " bytes", Text(longOne)});
    return values;
}
std::vector<Value> Numbers() {
    return {{"0", 0}, {"1", 1}, {"-1", -1}, {"7", 7}, {"65535", 65535}, {"65536", 65536},
            {"INT_MIN", INT_MIN}, {"INT_MAX", INT_MAX}};
}
// On the emulated 32-bit machine each box made costs seconds: there the numbers of the two
// functions that make a box keep to the ends of the 32-bit range, which is what that width
// can get wrong (every other export still gets them all).
std::vector<Value> WidthEnds() {
    return {{"INT_MIN", INT_MIN}, {"INT_MAX", INT_MAX}};
}
bool MakesABox(const std::string& name) {
    return name == "EditboxDisplay" || name == "EditboxDisplayfromVar";
}

HostWindows host;
HWND otherClass = nullptr;  // a live window of another class
HWND gone = nullptr;        // a window destroyed

std::vector<Value> Windows() {
    return {{"0", 0}, {"a destroyed window", reinterpret_cast<Word>(gone)},
            {"a window of another class", reinterpret_cast<Word>(otherClass)},
            {"the desktop", reinterpret_cast<Word>(GetDesktopWindow())}};
}

std::map<std::string, HMODULE> modules;
HMODULE Module(const char* dll) {
    HMODULE& module = modules[dll];
    if (!module) {
        module = LoadLibraryA(dll);
        if (module) {
            ShimGlobalHeap(module);
            PatchImport(module, "user32.dll", "MessageBoxA", reinterpret_cast<void*>(RecordingMessageBoxA));
        }
    }
    return module;
}

Word Call(const char* dll, const char* name, const std::vector<Word>& words) {
    void* function = reinterpret_cast<void*>(GetProcAddress(Module(dll), name));
    if (!function) {
        ADD_FAILURE() << dll << " does not export " << name;
        return 0;
    }
    int popped = 0;
    const Word result = CallExport(function, words.data(), static_cast<int>(words.size()), &popped);
    EXPECT_EQ(4 * static_cast<int>(words.size()), popped) << name;
    return result;
}

const char* passageFile = "hostile_args_passage.txt";
const std::string passage = "We |saw ]##] birds|. ^6They {ran{ }far} [away[\r\n^7and |flew| off.";

// A box of `mode` (0..3), its first answer chosen.
void ShowBox(int mode) {
    Call("edit.dll", "EditboxDisplayfromVar",
         {Text(passage), 5, 5, 150, 250, reinterpret_cast<Word>("Arial"), 14, 0, mode, 1,
          reinterpret_cast<Word>("r"), 0});
}
void Erase() {
    Call("edit.dll", "EditboxErase", {});
}
bool BoxExists() {
    return Call("edit.dll", "EditBoxExists", {}) != 0;
}

// The sane call each bad value is put into.
std::vector<Word> BaseCall(const TableFunction& f, int mode) {
    const std::string name = f.name;
    if (MakesABox(name))
        return {name == "EditboxDisplay" ? reinterpret_cast<Word>(passageFile) : Text(passage),
                5, 5, 150, 250, reinterpret_cast<Word>("Arial"), 14, 0, mode < 0 ? 0 : mode, 1,
                reinterpret_cast<Word>("r"), 0};
    std::vector<Word> words;
    for (const char* letter = f.args; *letter; ++letter) {
        switch (*letter) {
        case 'S': words.push_back(reinterpret_cast<Word>("abc")); break;
        case 'U': words.push_back(reinterpret_cast<Word>(host.main)); break;
        default: words.push_back(1); break;
        }
    }
    return words;
}

// The font height goes to CreateFont unchanged, as its description says; wine then renders
// the text with glyphs 65535 or 65536 pixels high, which takes minutes (the heights it
// refuses outright, INT_MIN and INT_MAX, are cheap and stay in).
bool LeftOut(const std::string& name, std::size_t position, const Value& value) {
    return MakesABox(name) && position == 6 &&
           (value.word == 65535 || value.word == 65536);
}

// Whether a string argument ends up in the box's control, where the text costs time growing
// with the square of its length: then a few KiB of words stand for the huge string.
bool GoesIntoBox(const std::string& name, int position, int state) {
    if (name == "EditboxDisplayfromVar")
        return position == 0;
    if (name == "EditboxPaste" || name == "SetReplaceText")
        return state >= 0;
    return false;
}

// What a call handed back, checked and given back: a block of the DLL's own, unlocked,
// its string ended within the block.
void CheckResult(char letter, Word result, const std::string& what) {
    if (letter != 'S' || result == 0)
        return;
    HGLOBAL block = reinterpret_cast<HGLOBAL>(result);
    if (!heap_shim::state().live.count(block)) {
        ADD_FAILURE() << what << ": the string result is no block of the DLL's own";
        return;
    }
    EXPECT_EQ(0u, GlobalFlags(block) & GMEM_LOCKCOUNT) << what << ": the string result is locked";
    const SIZE_T size = BlockSize(block);
    if (const char* text = static_cast<const char*>(GlobalLock(block))) {
        bool ended = false;
        for (SIZE_T i = 0; i < size && !ended; ++i)
            ended = text[i] == '\0';
        EXPECT_TRUE(ended) << what << ": the string result has no NUL within its " << size << " bytes";
        GlobalUnlock(block);
    }
    EXPECT_TRUE(TakeBackBlock(block)) << what;
}

// Box states of edit: -1 none, 0..3 a box of that mode, 4 a passage box whose host is gone.
const char* StateName(int state) {
    static const char* names[] = {"no box", "a passage box", "a plain box", "an essay box",
                                  "a browse box", "the host window destroyed"};
    return names[state + 1];
}

void Walk(const TableFunction& f, int state) {
    const std::string name = f.name;

    const bool isEdit = std::string(f.dll) == "edit.dll";
    auto prepare = [&] {
        if (!isEdit) {
            host.Ensure();
            return;
        }
        if (state < 0) {
            if (BoxExists())  // left by the call before, when it made a box
                Erase();
            return;
        }
        if (state > 3)
            return;
        if (MakesABox(name) || name == "EditboxErase" || !BoxExists()) {
            ShowBox(state);
            ASSERT_TRUE(BoxExists()) << StateName(state);
        }
    };
    const std::vector<Word> base = BaseCall(f, state);
    for (std::size_t position = 0; position < base.size(); ++position) {
        std::vector<Value> values;
        switch (f.args[position]) {
        case 'S': {
            const bool intoBox = GoesIntoBox(name, int(position), state);
            values = Strings(intoBox ? fewKilobytes : megabyte, intoBox);
            break;
        }
        case 'U': values = Windows(); break;
        default: values = MakesABox(name) && TestTimeScale() > 1 ? WidthEnds() : Numbers(); break;
        }
        for (const Value& value : values) {
            if (LeftOut(name, position, value))
                continue;
            const std::string what = std::string(f.dll) + " " + name + ", argument " +
                                     std::to_string(position + 1) + " " + value.what + ", " +
                                     (isEdit ? StateName(state) : "");
            prepare();
            ResetHeapShim();
            std::vector<Word> words = base;
            words[position] = value.word;
            const Word result = Call(f.dll, f.name, words);
            EXPECT_HEAP_SHIM_CLEAN(what);
            CheckResult(f.result, result, what);
            Pump();
            EXPECT_HEAP_SHIM_CLEAN(what + ", after its messages");
        }
    }
    if (base.empty()) {  // no argument: the call in this state is what there is to check
        const std::string what = std::string(f.dll) + " " + name + ", " + (isEdit ? StateName(state) : "");
        prepare();
        ResetHeapShim();
        CheckResult(f.result, Call(f.dll, f.name, {}), what);
        Pump();
        EXPECT_HEAP_SHIM_CLEAN(what);
    }
}

class HostileArguments : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FILE* file = std::fopen(passageFile, "wb");
        ASSERT_NE(nullptr, file);
        std::fputs(passage.c_str(), file);
        std::fclose(file);
        host.Ensure();
        otherClass = CreateWindowA("STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
        gone = CreateWindowA("STATIC", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
        DestroyWindow(gone);
    }
    static void TearDownTestSuite() {
        DestroyWindow(otherClass);
        host.Close();
        std::remove(passageFile);
    }
};

// The extensions with no box: every function of every table, no state but the host's.
TEST_F(HostileArguments, EveryExportWithNoBox) {
    const DWORD start = GetTickCount();
    for (const TableFunction& f : TABLE_FUNCTIONS) {
        Walk(f, -1);
        if (std::string(f.dll) == "edit.dll") {
            Erase();
            // A replace text stored with no box up is kept for the next box, which would put
            // the megabyte into its control: a short one takes its place.
            Call("edit.dll", "SetReplaceText", {reinterpret_cast<Word>("r")});
        }
    }
    // What was stored for the next box goes with that box.
    ShowBox(0);
    Erase();
    EXPECT_EQ(0u, LiveBlocks()) << "blocks kept after the box was erased";
    std::printf("no box: %lu ms\n", static_cast<unsigned long>(GetTickCount() - start));
    EXPECT_TRUE(messageBoxes.empty()) << messageBoxes.front();
}

// edit's functions in each box mode, and with the box's host destroyed under it. The 32-bit
// guest leaves these to the 64-bit run (tools/guest/run-tests): some minutes of emulated window
// messages that show nothing particular to 32-bit code beyond the state with no box, where
// every argument of every export already crosses the 32-bit call.
TEST_F(HostileArguments, EditInEveryBoxState) {
    for (int state = 0; state <= 4; ++state) {
        const DWORD start = GetTickCount();
        host.Ensure();
        Erase();
        if (state == 4) {
            ShowBox(0);
            ASSERT_TRUE(BoxExists());
            host.Close();
        }
        for (const TableFunction& f : TABLE_FUNCTIONS)
            if (std::string(f.dll) == "edit.dll")
                Walk(f, state);
        host.Ensure();
        Erase();
        ShowBox(0);
        Erase();
        EXPECT_EQ(0u, LiveBlocks()) << StateName(state) << ": blocks kept after the box was erased";
        std::printf("%s: %lu ms\n", StateName(state), static_cast<unsigned long>(GetTickCount() - start));
    }
    EXPECT_TRUE(messageBoxes.empty()) << messageBoxes.front();
}

}  // namespace
