/*
 * Runs the host's windows on one thread and records what happens to them. Create opens the main
 * window and its presentation child and starts a watcher thread; after that, Pump is what lets
 * posted messages reach the window procedures. Those are static and find their object through the
 * `runtime` pointer: HostWindowProc answers variable requests from the VariableTable and paints
 * the text, TutorialWindowProc fills the tutorial log. The watcher records and closes message
 * boxes, sharing boxes_ with the runtime's thread under boxLock_. A second application is imitated
 * by a window on its own thread.
 */
#include "host/runtime.h"

#include <cstdio>
#include <cstring>

#include "frame/host_protocol.h"
#include "frame/tutorial_protocol.h"
#include "host/extensions.h"

namespace {

const char* const kMainClass = HOST_MAIN_CLASS;
const char* const kPresentationClass = HOST_PRESENTATION_CLASS;
const char* const kOtherClass = "CourseHostOtherApplication";
// Create and Place both hand this to AdjustWindowRect; it must be the style the main window really
// has, or the computed frame does not fit.
const DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const COLORREF kPresentationColour = RGB(224, 232, 240);

// Set by the constructor and cleared by the destructor. The windows can outlive the object, so the
// window procedures test it for null before use.
Runtime* runtime;

// A block handed over with a record: must be a valid, unlocked block holding a NUL-terminated
// text. Reads the text and frees the block either way.
bool TakeHandedText(HGLOBAL block, const char* what, std::string* text, SIZE_T* size,
                    std::string* error) {
    const UINT flags = block ? GlobalFlags(block) : GMEM_INVALID_HANDLE;
    // Nothing to free here: the handle names no block.
    if (flags == GMEM_INVALID_HANDLE) {
        *error = std::string(what) + " is not a global memory block";
        return false;
    }
    *size = GlobalSize(block);
    bool good = true;
    // These bits of the flags hold the lock count. A locked block is reported as an error, yet its
    // text is still read.
    if (flags & GMEM_LOCKCOUNT) {
        *error = std::string(what) + " was handed over locked";
        good = false;
    }
    const char* data = static_cast<const char*>(GlobalLock(block));
    if (data) {
        // The search stops at the block's size, so a text without a terminator is never read past
        // its end.
        const void* end = memchr(data, '\0', *size);
        if (end)
            text->assign(data, static_cast<const char*>(end));
        else if (good) {
            *error = std::string(what) + " holds no NUL-terminated text";
            good = false;
        }
        GlobalUnlock(block);
    }
    while (GlobalUnlock(block)) {
    }
    GlobalFree(block);
    return good;
}

// Lives on the stack of ActivateOther, which waits for `ready` before it returns.
struct OtherStart {
    HWND window;
    HANDLE ready;
};

DWORD WINAPI OtherApplicationThread(LPVOID parameter) {
    auto* start = static_cast<OtherStart*>(parameter);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kOtherClass;
    RegisterClassA(&wc);
    HWND window =
        CreateWindowA(kOtherClass, "Another application", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 780,
                      600, 220, 140, nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the creator goes on
    // The handle must be stored before the event is set. From SetEvent on, `start` may be gone, so
    // the loop below does not touch it.
    start->window = window;
    SetEvent(start->ready);
    // Runs until the process ends.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace

// Construct it on the thread that will own the windows: threadId_ is taken at this moment, and the
// watcher looks only at that thread's windows.
Runtime::Runtime(VariableTable* variables) : variables_(variables) {
    runtime = this;
    // Has to be ready before Create starts the watcher, which enters it.
    InitializeCriticalSection(&boxLock_);
}

// The windows and the other application's thread end with the process: destroying a window
// that has the focus costs seconds under wine for nothing a run can see.
Runtime::~Runtime() {
    runtime = nullptr;
}

bool Runtime::Create(const std::string& title, std::string* error) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    // Without this style a double click arrives as two plain clicks, with no WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kMainClass;
    RegisterClassA(&wc);
    // The same structure serves the second class; only brush and name differ, so both classes
    // share HostWindowProc.
    wc.hbrBackground = CreateSolidBrush(kPresentationColour);
    wc.lpszClassName = kPresentationClass;
    RegisterClassA(&wc);

    RECT frame = {0, 0, PRESENTATION_WIDTH, PRESENTATION_HEIGHT};
    // Turns the wanted client area into the outer frame. With 8 pixel borders and 31 pixels above
    // the client area, {0,0,640,480} becomes {-8,-31,648,488}, a window of 656 by 519.
    AdjustWindowRect(&frame, kMainStyle, FALSE);
    mainWindow_ =
        CreateWindowA(kMainClass, title.c_str(), kMainStyle, 60, 40, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (mainWindow_)
        presentationWindow_ = CreateWindowA(
            kPresentationClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
            PRESENTATION_WIDTH, PRESENTATION_HEIGHT, mainWindow_, nullptr, instance, nullptr);
    // Covers both failures: without a main window the child was not attempted and its handle is
    // still null.
    if (!presentationWindow_) {
        *error = std::string("cannot create the runtime's ") +
                 (mainWindow_ ? "presentation" : "main") +
                 " window: " + SystemMessage(GetLastError());
        return false;
    }
    // The watcher ends with the process, like the windows.
    HANDLE watcher = CreateThread(nullptr, 0, WatchMessageBoxes, this, 0, nullptr);
    // Closing the handle does not stop the thread; it only gives up a reference nobody needs.
    if (watcher)
        CloseHandle(watcher);
    ShowWindow(mainWindow_, SW_SHOW);
    UpdateWindow(mainWindow_);
    SetForegroundWindow(mainWindow_);
    // Comes after the activation, because activating the main window gives it the focus by default
    // and would take it from the child again.
    SetFocus(presentationWindow_);
    Pump(100);
    return true;
}

POINT Runtime::PresentationOrigin() const {
    POINT origin = {0, 0};
    // Maps the client corner (0, 0) to the screen; without a window the result stays (0, 0).
    if (presentationWindow_)
        ClientToScreen(presentationWindow_, &origin);
    return origin;
}

SIZE Runtime::PresentationSize() const {
    RECT client = {};
    if (presentationWindow_)
        GetClientRect(presentationWindow_, &client);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    return {client.right, client.bottom};
}

bool Runtime::Place(POINT origin, SIZE size, std::string* error) {
    if (!presentationWindow_) {
        *error = "the runtime's main window is gone";
        return false;
    }
    RECT frame = {0, 0, size.cx, size.cy};
    AdjustWindowRect(&frame, kMainStyle, FALSE);
    // frame.left and frame.top are negative, so the window starts outside the wanted origin: with
    // -8 and -31, an origin of (100, 100) puts the window at (92, 69).
    SetWindowPos(mainWindow_, nullptr, origin.x + frame.left, origin.y + frame.top,
                 frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Resizing the parent leaves a child as it was, so the presentation window is sized
    // separately.
    MoveWindow(presentationWindow_, 0, 0, size.cx, size.cy, TRUE);
    Pump(50);
    // Windows or a window manager may put the window elsewhere, so the position is measured after
    // the messages have run.
    const POINT now = PresentationOrigin();
    if (now.x != origin.x || now.y != origin.y) {
        *error = "the presentation area went to (" + std::to_string(now.x) + ", " +
                 std::to_string(now.y) + "), not to (" + std::to_string(origin.x) + ", " +
                 std::to_string(origin.y) + ")";
        return false;
    }
    return true;
}

void Runtime::Show(const std::string& text) {
    // Stored first: UpdateWindow paints before it returns, and WM_PAINT reads shown_.
    shown_ = text;
    if (presentationWindow_) {
        InvalidateRect(presentationWindow_, nullptr, TRUE);
        UpdateWindow(presentationWindow_);
    }
}

void Runtime::Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        // Empties the queue before looking at the clock, which is why a time of 0 still handles
        // what is waiting.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        const DWORD spent = GetTickCount() - start;
        if (spent >= milliseconds)
            return;
        // Sleeps until a message arrives or the rest of the time is over, instead of spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - spent, QS_ALLINPUT);
    }
}

LRESULT CALLBACK Runtime::HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Both host classes come through here, so an extension may send its request to either window.
    if (message == HOSTMSG_GETVAR || message == HOSTMSG_SETVAR) {
        if (runtime)
            runtime->AnswerVariableRequest(message, lParam);
        return 0;
    }
    // Forgets the handle, so that Place, Show and ActivateHost notice a closed window instead of
    // using a dead handle.
    if (message == WM_DESTROY && runtime) {
        if (window == runtime->mainWindow_)
            runtime->mainWindow_ = nullptr;
        if (window == runtime->presentationWindow_)
            runtime->presentationWindow_ = nullptr;
    }
    if (message == WM_PAINT && runtime && window == runtime->presentationWindow_) {
        PAINTSTRUCT paint;
        // BeginPaint also marks the area as painted; without it Windows would send WM_PAINT again
        // and again.
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        InflateRect(&area, -16, -16);
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        // DT_NOPREFIX shows an "&" as it is instead of underlining the next character.
        DrawTextA(dc, runtime->shown_.c_str(), -1, &area,
                  DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
        // The DC gets its former font back before EndPaint releases it.
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_LBUTTONDOWN && runtime && window == runtime->presentationWindow_)
        SetFocus(window);  // the presentation takes the keyboard back when clicked, as the
                           // runtime's does
    return DefWindowProcA(window, message, wParam, lParam);
}

// Answers in place: a get writes into the sender's request, a set copies out of it. Where it
// returns early, the request's value stays as the sender filled it.
void Runtime::AnswerVariableRequest(UINT message, LPARAM lParam) {
    auto* request = reinterpret_cast<HostVarRequest*>(lParam);
    // Extensions send on the runtime's own thread. A request from another thread may come from
    // another process, whose addresses mean nothing here: it stays unanswered.
    if (!request || InSendMessage()) {
        if (request && !warnedForeignRequest_) {
            std::fprintf(
                stderr,
                "coursehost: warning: variable messages from another thread are not answered\n");
            warnedForeignRequest_ = true;
        }
        return;
    }
    if (!request->name)
        return;
    // Name and value live in the sender's memory only until SendMessage returns: copy them now.
    const std::string name = request->name;
    if (message == HOSTMSG_GETVAR) {
        if (request->kind != HOSTVAR_NUMBER)
            return;
        std::int32_t number = variables_->ReadNumber(name);
        // The two position names report where the area is now, overriding any variable of the same
        // name.
        const POINT origin = PresentationOrigin();
        if (name == "WindowTop")
            number = origin.y;
        else if (name == "WindowLeft")
            number = origin.x;
        request->value = number;
        return;
    }
    if (request->kind == HOSTVAR_NUMBER) {
        // Narrowed to 32 bits, the width a get hands back too.
        variables_->Assign(name, Value::Of(static_cast<std::int32_t>(request->value)));
    } else if (request->kind == HOSTVAR_STRING) {
        const char* text = HostVarText(*request);
        // A null text is assigned as an empty string.
        variables_->Assign(name, Value::Of(std::string(text ? text : "")));
    } else {
        std::fprintf(stderr,
                     "coursehost: warning: HOSTMSG_SETVAR for %s with unknown kind %lld ignored\n",
                     name.c_str(), static_cast<long long>(request->kind));
    }
}

bool Runtime::OpenTutorialWindow(std::string* error) {
    // An open window is kept together with its log; only a newly created one starts an empty log.
    if (tutorialWindow_)
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TutorialWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = TUTORIAL_WINDOW_CLASS;
    // On a second opening the class already exists, so this call fails and CreateWindowA uses the
    // earlier registration.
    RegisterClassA(&wc);
    tutorialWindow_ = CreateWindowA(TUTORIAL_WINDOW_CLASS, "", WS_OVERLAPPED, 0, 0, 100, 100,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    if (!tutorialWindow_) {
        *error = "cannot create the tutorial window";
        return false;
    }
    tutorial_ = TutorialLog();
    return true;
}

void Runtime::CloseTutorialWindow() {
    // Leaves tutorial_ alone, so a script can still read the log after closing.
    if (tutorialWindow_)
        DestroyWindow(tutorialWindow_);
    tutorialWindow_ = nullptr;
}

LRESULT CALLBACK Runtime::TutorialWindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (runtime && (message == FLAREMSG_TUTSTARTED || message == FLAREMSG_TUTFINISHED ||
                    message == FLAREMSG_WRITEEPR)) {
        // Logged before the record is read, so even a broken record counts as a received message.
        runtime->tutorial_.messages.push_back({message, wParam, lParam});
        if (message == FLAREMSG_WRITEEPR)
            runtime->ReceivePerformanceRecord(reinterpret_cast<HGLOBAL>(lParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Takes over the record block and its three text blocks, frees the valid ones and leaves the
// findings in the log. Of several problems, the first found is the one reported.
void Runtime::ReceivePerformanceRecord(HGLOBAL handle) {
    TutorialLog& log = tutorial_;
    // Zeroed, so that fields a short block does not reach read as null or 0.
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
    // Only a block that is too small is an error; a larger one passes, as global blocks may be
    // rounded up.
    if (size < sizeof record && error.empty())
        error = "the record block has " + std::to_string(size) + " bytes, not " +
                std::to_string(sizeof record);
    if (const void* data = GlobalLock(handle)) {
        // Copies the smaller of the two sizes, reading past neither the block nor the record.
        memcpy(&record, data, size < sizeof record ? size : sizeof record);
        GlobalUnlock(handle);
    }
    while (GlobalUnlock(handle)) {
    }
    GlobalFree(handle);
    log.recordSize = static_cast<std::int64_t>(size);
    log.textSizes.clear();
    log.first = reinterpret_cast<std::intptr_t>(record.first);
    log.number = record.number;
    void* const texts[3] = {record.text1, record.text2, record.text3};
    static const char* const names[3] = {"text block 1", "text block 2", "text block 3"};
    for (int i = 0; i < 3; ++i) {
        log.texts[i].clear();
        // TakeHandedText leaves the size alone for an invalid handle, which must then count as 0
        // rather than as the previous block's size.
        size = 0;
        std::string textError;
        // The call stands left of the &&, so each text block is taken and freed even when an error
        // is already known.
        if (!TakeHandedText(static_cast<HGLOBAL>(texts[i]), names[i], &log.texts[i], &size,
                            &textError) &&
            error.empty())
            error = textError;
        log.textSizes += (i ? " " : "") + std::to_string(size);
    }
    log.error = error;
}

bool Runtime::ActivateHost(std::string* error) {
    if (!mainWindow_) {
        *error = "the runtime's main window is gone";
        return false;
    }
    // Windows may refuse a change of the foreground window, so the result is checked after the
    // messages have run.
    SetForegroundWindow(mainWindow_);
    BringWindowToTop(mainWindow_);
    Pump(100);
    if (GetForegroundWindow() != mainWindow_) {
        *error = "the runtime's main window did not come to the front";
        return false;
    }
    return true;
}

bool Runtime::ActivateOther(std::string* error) {
    // The thread is started once and its window reused. If it could not be started, the handle
    // stays null and the next call tries again.
    if (!otherThread_) {
        // The other application's window lives on a thread of its own, so that switching to it
        // deactivates the runtime as a switch to another program does.
        OtherStart start = {nullptr, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        otherThread_ = CreateThread(nullptr, 0, OtherApplicationThread, &start, 0, nullptr);
        if (otherThread_)
            WaitForSingleObject(start.ready, INFINITE);  // the thread writes into `start`
        // Only after the wait, as the thread still has to signal this event.
        CloseHandle(start.ready);
        // Null when the thread or its window could not be created; the test below reports both.
        otherWindow_ = start.window;
    }
    if (!otherWindow_) {
        *error = "cannot open the other application's window";
        return false;
    }
    SetForegroundWindow(otherWindow_);
    Pump(100);
    if (GetForegroundWindow() != otherWindow_) {
        *error = "the other application's window did not come to the front";
        return false;
    }
    return true;
}

HWND Runtime::OpenWindow(const std::string& className, std::string* error) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    // A class already known keeps its own window procedure; only an unknown one is registered,
    // with the default procedure.
    if (!GetClassInfoA(instance, className.c_str(), &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = className.c_str();
        RegisterClassA(&wc);
    }
    // Created without WS_VISIBLE, so it stays hidden, but a search by class name still finds it.
    HWND window = CreateWindowA(className.c_str(), className.c_str(), WS_OVERLAPPED | WS_CAPTION,
                                20, 20, 200, 80, nullptr, nullptr, instance, nullptr);
    if (!window)
        *error = "cannot create a window of class " + className;
    return window;
}

std::vector<std::string> Runtime::MessageBoxes() {
    EnterCriticalSection(&boxLock_);
    // Copied under the lock, since the watcher may append at any moment; the caller gets a list of
    // its own.
    std::vector<std::string> boxes = boxes_;
    LeaveCriticalSection(&boxLock_);
    return boxes;
}

// Needs its own thread: while a message box is up, the runtime's thread is inside the box's modal
// loop and cannot close it.
DWORD WINAPI Runtime::WatchMessageBoxes(LPVOID parameter) {
    auto* self = static_cast<Runtime*>(parameter);
    for (;;) {
        Sleep(50);
        EnumThreadWindows(self->threadId_, CloseMessageBox, reinterpret_cast<LPARAM>(self));
    }
}

// Called for each top-level window of the runtime's thread; returning TRUE keeps the enumeration
// going to the next one.
BOOL CALLBACK Runtime::CloseMessageBox(HWND window, LPARAM parameter) {
    auto* self = reinterpret_cast<Runtime*>(parameter);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    // "#32770" is the window class of Windows dialogs, message boxes among them. A box not yet
    // visible is left for a later round.
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    auto seen = self->seen_.begin();
    while (seen != self->seen_.end() && seen->first != window)
        ++seen;
    if (seen == self->seen_.end()) {
        char caption[256] = "", text[1024] = "";
        GetWindowTextA(window, caption, sizeof caption);
        // The message box's text control; its thread may be busy, so no waiting for ever.
        DWORD_PTR copied = 0;
        // 0xFFFF is the control id of a message box's text. If the call times out, the zeroed
        // buffer leaves the text empty and the box is still recorded.
        SendMessageTimeoutA(GetDlgItem(window, 0xFFFF), WM_GETTEXT, sizeof text,
                            reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &copied);
        // Held only for the append, not during the wait for the text, so MessageBoxes is not
        // blocked by a busy box.
        EnterCriticalSection(&self->boxLock_);
        self->boxes_.push_back(std::string(caption) + ": " + text);
        LeaveCriticalSection(&self->boxLock_);
        self->seen_.push_back({window, 0});
        // push_back may have moved the elements, so the iterator is taken anew.
        seen = self->seen_.end() - 1;
    }
    // OK first; a box without one gets Cancel, then No.
    static const WPARAM answers[] = {IDOK, IDCANCEL, IDNO};
    // One answer per round: a box that ignores OK gets the next answer about 50 ms later. After
    // three attempts it is left alone. Posting rather than sending keeps the watcher from waiting
    // for the box.
    if (seen->second < 3)
        PostMessageA(window, WM_COMMAND, answers[seen->second++], 0);
    return TRUE;
}
