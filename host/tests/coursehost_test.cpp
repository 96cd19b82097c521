// The runtime stand-in's calls into extensions: the calling convention and string results.
// Built in both widths; the 32-bit run proves the stack check on a real stdcall machine.
#include <gtest/gtest.h>

#include <windows.h>

#include "host/call_export.h"
#include "host/extensions.h"

namespace {

// Each argument lands in its own decimal digit, so 1, 2, 3, 4 give 1234 and a swapped pair would
// show in the result.
extern "C" LONG WINAPI FourStdcall(LONG a, LONG b, LONG c, LONG d) {
    return a * 1000 + b * 100 + c * 10 + d;
}

// With cdecl the caller removes the arguments, so on 32-bit this function returns with both still
// on the stack. Subtraction makes the order matter: 9 and 4 give 5, not -5.
extern "C" LONG __cdecl TwoCdecl(LONG a, LONG b) {
    return a - b;
}

extern "C" LONG WINAPI NoArgs() {
    return 42;
}

// The weights 1 to 16 add up to 136 when every argument is 1, so a lost or altered argument
// changes the sum.
extern "C" LONG WINAPI Sixteen(LONG a1, LONG a2, LONG a3, LONG a4, LONG a5, LONG a6, LONG a7,
                               LONG a8, LONG a9, LONG a10, LONG a11, LONG a12, LONG a13, LONG a14,
                               LONG a15, LONG a16) {
    return a1 + a2 * 2 + a3 * 3 + a4 * 4 + a5 * 5 + a6 * 6 + a7 * 7 + a8 * 8 + a9 * 9 + a10 * 10 +
           a11 * 11 + a12 * 12 + a13 * 13 + a14 * 14 + a15 * 15 + a16 * 16;
}

// Hands its pointer straight back, to show that an address survives the trip in both directions.
extern "C" const char* WINAPI PassString(const char* text) {
    return text;
}

TEST(CallExport, PassesWordsInOrderAndMeasuresThePop) {
    const std::intptr_t four[] = {1, 2, 3, 4};
    // Starts at a value no call should report, so the check below fails if CallExport leaves it
    // unset.
    int popped = -1;
    EXPECT_EQ(1234, CallExport(reinterpret_cast<void*>(FourStdcall), four, 4, &popped));
    // Four words of 4 bytes. The 64-bit build expects the same figure, so the count goes by 4
    // bytes an argument there too.
    EXPECT_EQ(16, popped);
    EXPECT_EQ(42, CallExport(reinterpret_cast<void*>(NoArgs), nullptr, 0, &popped));
    EXPECT_EQ(0, popped);
    std::intptr_t sixteen[16];
    for (int i = 0; i < 16; ++i)
        sixteen[i] = 1;
    EXPECT_EQ(136, CallExport(reinterpret_cast<void*>(Sixteen), sixteen, 16, &popped));
    EXPECT_EQ(64, popped);
    const char* text = "pointer";
    const std::intptr_t word[] = {reinterpret_cast<std::intptr_t>(text)};
    // Compared at pointer width: a result cut to 32 bits could fail here in the 64-bit run.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(text),
              CallExport(reinterpret_cast<void*>(PassString), word, 1, &popped));
}

TEST(CallExport, ACalleeThatDoesNotPopIsCaught) {
    const std::intptr_t two[] = {9, 4};
    int popped = -1;
    EXPECT_EQ(5, CallExport(reinterpret_cast<void*>(TwoCdecl), two, 2, &popped));
#if defined(__i386__)
    EXPECT_EQ(0, popped);  // the stack was still put right, or this test would not get here
#else
    EXPECT_EQ(8, popped);  // 64-bit calls have one convention: nothing to tell apart
#endif
}

TEST(TakeStringResult, TakesOverTheBlockLockedOnceOrNot) {
    for (UINT locks : {0u, 1u}) {
        // Six bytes hold the five letters and the terminating NUL.
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 6);
        lstrcpyA(static_cast<char*>(GlobalLock(handle)), "hello");
        // Filling the block locked it once; undoing that lock gives the unlocked case, leaving it
        // gives the other.
        if (locks == 0)
            GlobalUnlock(handle);
        Value value;
        std::string error;
        ASSERT_TRUE(TakeStringResult(handle, &value, &error)) << error;
        EXPECT_EQ(Value::String, value.kind);
        EXPECT_EQ("hello", value.text);
        // GlobalFlags reports an invalid handle once the block is gone, which shows that
        // TakeStringResult frees what it takes over.
        EXPECT_EQ(GMEM_INVALID_HANDLE, GlobalFlags(handle)) << "freed";
    }
}

TEST(TakeStringResult, NoStringAndFaultyBlocks) {
    Value value;
    std::string error;
    // A null handle is no error: it succeeds and yields the number 0 instead of a string.
    ASSERT_TRUE(TakeStringResult(nullptr, &value, &error));
    EXPECT_EQ(Value::Number, value.kind);
    EXPECT_EQ(0, value.number);

    HGLOBAL twice = GlobalAlloc(GMEM_MOVEABLE, 2);
    // Two locks are one more than a result may carry, so the block is refused.
    GlobalLock(twice);
    GlobalLock(twice);
    EXPECT_FALSE(TakeStringResult(twice, &value, &error));
    EXPECT_EQ("string result is locked 2 times; it may come locked once or not", error);
    // After the refusal the test undoes both locks and frees the block itself: a block turned down
    // for its locks still belongs to the caller.
    GlobalUnlock(twice);
    GlobalUnlock(twice);
    GlobalFree(twice);

    HGLOBAL unterminated = GlobalAlloc(GMEM_MOVEABLE, 3);
    // All three bytes are filled, so the search for the end of the string has to stop at the
    // block's size and not read past it.
    FillMemory(GlobalLock(unterminated), 3, 'x');
    GlobalUnlock(unterminated);
    EXPECT_FALSE(TakeStringResult(unterminated, &value, &error));
    EXPECT_EQ("string result of 3 bytes has no terminating NUL", error);
}

// The system's words for a failure; for no failure at all, no words that say all went well.
TEST(SystemMessage, NoReasonIsNotASuccess) {
    EXPECT_EQ("the system gave no reason", SystemMessage(ERROR_SUCCESS));
    const std::string missing = SystemMessage(ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(missing.empty());
    EXPECT_NE("the system gave no reason", missing);
    // The system's message texts usually end in a line break, which has to be cut off before the
    // words can stand inside a longer message.
    EXPECT_NE('\n', missing.back());
}

// Before a run, descriptors are read from the DLL file as data: the same as a load reads.
TEST(ReadDescriptorsOfFile, AsALoadReadsThemWithoutRunningTheDll) {
    std::vector<FunctionDescriptor> read;
    std::string error;
    ASSERT_TRUE(ReadDescriptorsOfFile("varprobe.dll", &read, &error)) << error;
    ExtensionSet loaded;
    ASSERT_TRUE(loaded.Load("varprobe.dll", &error)) << error;
    // The counts are compared first, because the loop walks only the list read from the file and
    // would not notice a function that only the load found.
    ASSERT_EQ(loaded.Names().size(), read.size());
    for (const FunctionDescriptor& d : read) {
        const ExtensionFunction* f = loaded.Find(d.name);
        ASSERT_TRUE(f) << d.name;
        EXPECT_EQ(f->descriptor.result, d.result) << d.name;
        EXPECT_EQ(f->descriptor.args, d.args) << d.name;
        EXPECT_EQ(f->descriptor.description, d.description) << d.name;
    }
    EXPECT_FALSE(ReadDescriptorsOfFile("nodescriptors.dll", &read, &error));
    EXPECT_EQ("nodescriptors.dll has no \"DLL_HEADER\" function list", error);
    EXPECT_FALSE(ReadDescriptorsOfFile("no such.dll", &read, &error));
    // Only the start is compared; the rest is the system's own wording, which differs with its
    // language.
    EXPECT_EQ(0u, error.find("cannot read no such.dll: ")) << error;
}

}  // namespace
