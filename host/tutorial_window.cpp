// The tutorial window stand-in ("VUzaRedir"): records the messages it gets and takes over each
// performance record with its three text blocks.
#include <cstring>

#include "frame/tutorial_protocol.h"
#include "host/runtime.h"

namespace {

// A block handed over with a record: must be a valid, unlocked block holding a NUL-terminated
// text. Reads the text and frees the block either way.
bool TakeHandedText(HGLOBAL block, const char* what, std::string* text, SIZE_T* size,
                    std::string* error) {
    // GlobalFlags is asked only about a non-null handle; null takes the invalid value directly, so
    // the one test below turns away both.
    const UINT flags = block ? GlobalFlags(block) : GMEM_INVALID_HANDLE;
    if (flags == GMEM_INVALID_HANDLE) {
        *error = std::string(what) + " is not a global memory block";
        return false;
    }
    *size = GlobalSize(block);
    // From here a problem no longer returns early: the block is still read, unlocked and freed,
    // and only the first problem found is reported.
    bool good = true;
    if (flags & GMEM_LOCKCOUNT) {
        *error = std::string(what) + " was handed over locked";
        good = false;
    }
    const char* data = static_cast<const char*>(GlobalLock(block));
    if (data) {
        // The search stops at the block's size, so a text without its NUL is never read past the
        // end.
        const void* end = memchr(data, '\0', *size);
        if (end)
            text->assign(data, static_cast<const char*>(end));
        else if (good) {
            *error = std::string(what) + " holds no NUL-terminated text";
            good = false;
        }
        GlobalUnlock(block);
    }
    // GlobalUnlock answers nonzero while locks remain. A movable block handed over with a lock
    // count of 2 is back at 2 here, and two passes bring it to 0.
    while (GlobalUnlock(block)) {
    }
    GlobalFree(block);
    return good;
}

}  // namespace

bool Runtime::OpenTutorialWindow(std::string* error) {
    // A second call keeps the window and the log it has filled so far.
    if (tutorialWindow_)
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TutorialWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = TUTORIAL_WINDOW_CLASS;
    // The result is not looked at: after a close and reopen the class is already registered and
    // this fails, yet the window can still be created. A real failure shows as a null window
    // below.
    RegisterClassA(&wc);
    tutorialWindow_ = CreateWindowA(TUTORIAL_WINDOW_CLASS, "", WS_OVERLAPPED, 0, 0, 100, 100,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    if (!tutorialWindow_) {
        *error = "cannot create the tutorial window";
        return false;
    }
    // Only a new window starts an empty log; closing leaves the old one readable.
    tutorial_ = TutorialLog();
    return true;
}

void Runtime::CloseTutorialWindow() {
    if (tutorialWindow_)
        DestroyWindow(tutorialWindow_);
    tutorialWindow_ = nullptr;
}

LRESULT CALLBACK Runtime::TutorialWindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (current_ && (message == FLAREMSG_TUTSTARTED || message == FLAREMSG_TUTFINISHED ||
                     message == FLAREMSG_WRITEEPR)) {
        // Logged before the record is decoded. The lParam kept for a record is then just a number,
        // because its block is freed right after.
        current_->tutorial_.messages.push_back({message, wParam, lParam});
        if (message == FLAREMSG_WRITEEPR)
            current_->ReceivePerformanceRecord(reinterpret_cast<HGLOBAL>(lParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Runtime::ReceivePerformanceRecord(HGLOBAL handle) {
    TutorialLog& log = tutorial_;
    // Zeroed first, so fields that a short block does not reach stay null and their texts are
    // taken as missing blocks.
    PerformanceRecord record = {};
    std::string text;
    SIZE_T size = 0;
    std::string error;
    // The record holds handles, not text: read it as bytes, then take its text blocks.
    const UINT flags = handle ? GlobalFlags(handle) : GMEM_INVALID_HANDLE;
    if (flags == GMEM_INVALID_HANDLE) {
        log.error = "the record is not a global memory block";
        return;
    }
    size = GlobalSize(handle);
    if (flags & GMEM_LOCKCOUNT)
        error = "the record was handed over locked";
    if (size < sizeof record && error.empty())
        error = "the record block has " + std::to_string(size) + " bytes, not " +
                std::to_string(sizeof record);
    if (const void* data = GlobalLock(handle)) {
        // Copies no more than the block holds or the struct has room for.
        memcpy(&record, data, size < sizeof record ? size : sizeof record);
        GlobalUnlock(handle);
    }
    while (GlobalUnlock(handle)) {
    }
    // The record's own block can go now: the text handles were copied out above.
    GlobalFree(handle);
    log.recordSize = static_cast<std::int64_t>(size);
    log.textSizes.clear();
    log.first = reinterpret_cast<std::intptr_t>(record.first);
    log.number = record.number;
    void* const texts[3] = {record.text1, record.text2, record.text3};
    static const char* const names[3] = {"text block 1", "text block 2", "text block 3"};
    // All three texts are taken even after an error, since each call also frees its block.
    for (int i = 0; i < 3; ++i) {
        log.texts[i].clear();
        size = 0;
        std::string textError;
        if (!TakeHandedText(static_cast<HGLOBAL>(texts[i]), names[i], &log.texts[i], &size,
                            &textError) &&
            error.empty())
            error = textError;
        // Sizes of 10, 4 and 3 bytes become "10 4 3"; a handle that is no block counts as 0.
        log.textSizes += (i ? " " : "") + std::to_string(size);
    }
    // A good record leaves this empty, which clears the error of the one before.
    log.error = error;
}
