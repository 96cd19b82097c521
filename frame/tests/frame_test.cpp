// The module frame and the host access routines, against a window that plays the runtime.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "frame/host_access.h"
#include "frame/module.h"
#include "frame/movable.h"
#include "frame/string_handle.h"
#include "frame/tests/runtime_window.h"

namespace {

TEST(ModuleEntry, StoresTheInstanceOnlyAtProcessAttachAndNeverRefuses) {
    // The handle is only stored and compared, never used, so a made-up value will do.
    const HINSTANCE attached = reinterpret_cast<HINSTANCE>(0x10000);
    EXPECT_EQ(TRUE, ModuleEntry(attached, DLL_PROCESS_ATTACH));
    for (DWORD reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH}) {
        // A different handle is passed here, so that a store on any of these reasons would show in
        // the next check.
        EXPECT_EQ(TRUE, ModuleEntry(reinterpret_cast<HINSTANCE>(0x20000), reason)) << reason;
        EXPECT_EQ(attached, ModuleInstance) << reason;
    }
}

TEST(StringHandle, HoldsTheTextAndHonoursTheLockCount) {
    struct Case { const char* text; HandleLock lock; const char* expected; UINT lockCount; };
    const Case cases[] = {
        {"hello", HandleLock::Unlocked, "hello", 0},
        {"hello", HandleLock::LockedOnce, "hello", 1},
        {"", HandleLock::Unlocked, "", 0},
        {nullptr, HandleLock::Unlocked, "", 0},
    };
    for (const Case& c : cases) {
        HGLOBAL handle = MakeStringHandle(c.text, c.lock);
        ASSERT_NE(nullptr, handle);
        // The count has to be read before the GlobalLock below, which adds a lock of its own.
        EXPECT_EQ(c.lockCount, GlobalFlags(handle) & GMEM_LOCKCOUNT);
        EXPECT_STREQ(c.expected, static_cast<const char*>(GlobalLock(handle)));
        // GlobalUnlock returns nonzero while locks remain. A LockedOnce handle stands at 2 here,
        // one lock from MakeStringHandle and one from the test, so the loop calls it twice before
        // it returns zero.
        while (GlobalUnlock(handle)) {
        }
        // GlobalFree returns null on success and the handle itself on failure.
        EXPECT_EQ(nullptr, GlobalFree(handle));
    }
}

TEST(Scratch, CopiesAreCutToFitTheBlock) {
    ScratchBlock block;
    ASSERT_TRUE(TakeScratch(&block, NAME_BLOCK_SIZE));
    const std::string longName(500, 'n');
    CopyToScratch(&block, longName.c_str());
    // Of 500 characters 59 remain, because the 60th byte of the block holds the NUL.
    EXPECT_EQ(std::string(NAME_BLOCK_SIZE - 1, 'n'), block.text);
    CopyToScratch(&block, nullptr);
    EXPECT_STREQ("", block.text);
    ReleaseScratch(&block);
    EXPECT_EQ(nullptr, block.handle);
    ReleaseScratch(&block);  // twice is harmless
}

// Every length up to a few words, from every offset into a word, with high bytes (which a
// word-wise test for a 0 byte must not take for one) right before the end.
TEST(MovableBlock, TextLengthsAtEveryAlignment) {
    // The furthest case starts at offset 7 with 39 characters and a NUL, 47 bytes in all, so it
    // stays inside the 64.
    alignas(16) char buffer[64];
    for (int offset = 0; offset < 8; ++offset)
        for (int length = 0; length < 40; ++length)
            for (const char fill : {'a', '\x80', '\xFF', '\x01'}) {
                // Nonzero bytes all around the text make a missed NUL visible: the count would run
                // on into them and come out too long.
                FillMemory(buffer, sizeof buffer, 'z');
                FillMemory(buffer + offset, length, fill);
                buffer[offset + length] = '\0';
                EXPECT_EQ(length, TextLength(buffer + offset))
                    << "offset " << offset << ", fill " << static_cast<int>(fill);
            }
}

// Each case goes through a block's whole life: made, measured, copied, and both blocks freed. The
// null handle and the plain zeroed block follow separately.
TEST(MovableBlock, TextCopiesAndTheirLengths) {
    const struct { const char* text; int extra; const char* expected; SIZE_T size; } cases[] = {
        {"passage", 1, "passage", 8},
        {"passage", 3, "passage", 10},  // room behind the text for its owner
        {"", 2, "", 2},
        {nullptr, 1, "", 1},
        {"ab", 0, "ab", 3},             // the NUL always fits
    };
    for (const auto& c : cases) {
        HGLOBAL block = NewTextBlock(c.text, c.extra);
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(0u, GlobalFlags(block) & GMEM_LOCKCOUNT) << c.expected;  // handed over unlocked
        // The heap may round a block up, so the requested size is only a lower bound.
        EXPECT_GE(GlobalSize(block), c.size) << c.expected;
        EXPECT_EQ(lstrlenA(c.expected), BlockTextLength(block));
        HGLOBAL copy = CopyTextBlock(block, 1);
        // The lock taken inside the comparison is undone by the UnlockBlock that follows.
        EXPECT_STREQ(c.expected, LockBlock(copy));
        UnlockBlock(copy);
        FreeBlock(&copy);
        FreeBlock(&block);
        EXPECT_EQ(nullptr, block);
    }
    HGLOBAL none = nullptr;
    EXPECT_EQ(0, BlockTextLength(none));
    EXPECT_EQ(nullptr, LockBlock(none));
    EXPECT_EQ(nullptr, CopyTextBlock(none, 1));
    UnlockBlock(none);
    FreeBlock(&none);  // nothing to free, nothing happens

    HGLOBAL zeroed = NewBlock(16);
    ASSERT_NE(nullptr, zeroed);
    const char* bytes = LockBlock(zeroed);
    // The explicit length of 16 makes the zeros part of the compared string; without it the first
    // one would end the text.
    EXPECT_EQ(std::string(16, '\0'), std::string(bytes, 16));
    UnlockBlock(zeroed);
    FreeBlock(&zeroed);
}

// A window answering the variable messages as the runtime does, recording each assignment.
std::vector<HostRecord>& assignments = RuntimeWindow::assignments;
std::vector<std::string>& reads = RuntimeWindow::reads;
std::map<std::string, LONG>& numbers = RuntimeWindow::numbers;

// Gives each test a fresh window whose procedure plays the runtime. The records behind it are
// static and shared by all tests, so SetUp clears them; a test then sees only its own messages and
// starts with no variable defined.
class HostAccess : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RuntimeWindow::Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "FrameTestRuntime";
        // The class stays registered after a test. When several tests run in one process, later
        // calls fail and the first registration serves; the check on the window below covers
        // either case.
        RegisterClassA(&wc);
        window = CreateWindowA("FrameTestRuntime", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ASSERT_NE(nullptr, window);
        RuntimeWindow::Clear();
    }
    void TearDown() override { DestroyWindow(window); }
    HWND window = nullptr;
};

// The origin (100, 50) moves the point from (10, 20) to (110, 70). The read order comes from
// AddPresentationOrigin, not from the order in which the numbers are listed here.
TEST_F(HostAccess, OriginIsAddedTopReadFirst) {
    numbers = {{"WindowLeft", 100}, {"WindowTop", 50}};
    POINT point = {10, 20};
    AddPresentationOrigin(window, &point);
    EXPECT_EQ(110, point.x);
    EXPECT_EQ(70, point.y);
    EXPECT_EQ((std::vector<std::string>{"WindowTop", "WindowLeft"}), reads);
}

TEST_F(HostAccess, UnansweredReadsGiveZero) {
    POINT point = {10, 20};
    // No number is defined yet, so the procedure leaves the request's value at the 0 it was sent
    // with, and the point does not move.
    AddPresentationOrigin(window, &point);
    EXPECT_EQ(10, point.x);
    EXPECT_EQ(20, point.y);
    EXPECT_EQ(0, GetHostNumber(nullptr, "WindowTop"));  // no window at all
    // A negative answer must keep its sign through the pointer-sized value word and the cast back
    // to LONG.
    numbers = {{"negative", -7}};
    EXPECT_EQ(-7, GetHostNumber(window, "negative"));
}

// A string between two numbers shows that kind and value are set anew for each variable, although
// the batch shares one request.
TEST_F(HostAccess, AssignmentsArriveOneMessageEachInOrder) {
    HostAssignments batch;
    BeginHostAssignments(&batch, window);
    AssignHostNumber(&batch, "scrollMonitor", 2);
    AssignHostString(&batch, "EssayBoxLastKey", "a");
    AssignHostNumber(&batch, "scrollTopLine", -1);
    EndHostAssignments(&batch);
    // A setter outside the batch opens and closes its own, and adds the fourth message.
    SetHostString(window, "solo", "text");
    ASSERT_EQ(4u, assignments.size());
    EXPECT_EQ((std::vector<HostRecord>{Number("scrollMonitor", 2), String("EssayBoxLastKey", "a"),
                                       Number("scrollTopLine", -1), String("solo", "text")}),
              assignments);
}

// The name of 100 characters arrives as 59 and the value of 1000 as 254, one byte of each block
// being the NUL. Null texts still send a message, with an empty name and value.
TEST_F(HostAccess, OversizedAndMissingTextsAreCutOrEmpty) {
    const std::string longName(100, 'x'), longValue(1000, 'v');
    SetHostString(window, longName.c_str(), longValue.c_str());
    SetHostString(window, nullptr, nullptr);
    SetHostNumber(window, "wide", 5);
    ASSERT_EQ(3u, assignments.size());
    EXPECT_EQ(std::string(NAME_BLOCK_SIZE - 1, 'x'), assignments[0].name);
    EXPECT_EQ(std::string(STRING_BLOCK_SIZE - 1, 'v'), assignments[0].value);
    EXPECT_EQ("", assignments[1].name);
    EXPECT_EQ("", assignments[1].value);
    // The procedure records numbers as decimal text, hence the string.
    EXPECT_EQ("5", assignments[2].value);
}

// The request the extensions send, as the runtime reads it: seven words (name, three zeros,
// kind, value, zero), 32-bit words on the runtime's own 32-bit target.
#if defined(_WIN64)
constexpr std::size_t kRuntimeWord = 8;  // the 64-bit twin keeps the order in wide words
#else
// A plain number rather than sizeof(void*), so that the checks below do not repeat the header's
// own formula.
constexpr std::size_t kRuntimeWord = 4;
#endif
static_assert(sizeof(HostVarRequest) == 7 * kRuntimeWord, "a request is seven words");
static_assert(offsetof(HostVarRequest, name) == 0, "the name is word 0");
static_assert(offsetof(HostVarRequest, kind) == 4 * kRuntimeWord, "the kind is word 4");
static_assert(offsetof(HostVarRequest, value) == 5 * kRuntimeWord, "the value is word 5");

// Compares the words as they lay in memory when each message arrived, without going through the
// struct's fields.
TEST_F(HostAccess, RequestsAreSevenWordsAtTheRuntimesOffsets) {
    numbers = {{"WindowTop", 9}};
    EXPECT_EQ(9, GetHostNumber(window, "WindowTop"));
    SetHostNumber(window, "count", -3);
    SetHostString(window, "answer", "text");
    struct Expected { const char* name; std::uintptr_t kind; std::int32_t number; const char* text; };
    // The read expects 0 although its answer is 9, because the procedure copies the request before
    // it fills in the value.
    const Expected expected[] = {{"WindowTop", HOSTVAR_NUMBER, 0, ""},
                                 {"count", HOSTVAR_NUMBER, -3, ""},
                                 {"answer", HOSTVAR_STRING, 0, "text"}};
    const std::vector<RawRequest>& raws = RuntimeWindow::rawRequests;
    // The loop indexes three requests, so a different number of them must end the test here.
    ASSERT_EQ(3u, raws.size());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].name, raws[i].name) << i;
        EXPECT_EQ(expected[i].kind, raws[i].words[4]) << i;
        // A string's value word is an address that cannot be known beforehand, so only numbers are
        // compared. The cast to 32 bits makes -3 compare equal in a wide word too.
        if (expected[i].kind == HOSTVAR_NUMBER) {
            EXPECT_EQ(expected[i].number, static_cast<std::int32_t>(raws[i].words[5])) << i;
        }
        // The recorded text stays empty for a number, whose value word is not an address to
        // follow.
        EXPECT_EQ(expected[i].text, raws[i].text) << i;
        // Words 1 to 3 and 6 are the unused ones, which must arrive as zero.
        for (size_t zero : {1, 2, 3, 6})
            EXPECT_EQ(0u, raws[i].words[zero]) << i << " word " << zero;
    }
}

}  // namespace
