// The runtime's main window and its presentation window, which answer the variable messages,
// and the further windows a script opens.
#include "host/runtime.h"

#include <cstdio>

#include "frame/host_protocol.h"
#include "host/desktop_colours.h"
#include "host/extensions.h"

namespace {

const char* const kMainClass = HOST_MAIN_CLASS;
const char* const kPresentationClass = HOST_PRESENTATION_CLASS;
const DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const COLORREF kPresentationColour = RGB(224, 232, 240);

}  // namespace

Runtime* Runtime::current_;

Runtime::Runtime(VariableTable* variables) : variables_(variables) {
    current_ = this;
    InitializeCriticalSection(&boxLock_);
}

// The windows and the other application's thread end with the process: destroying a window
// that has the focus costs seconds under wine for nothing a run can see.
Runtime::~Runtime() {
    current_ = nullptr;
    PutColoursBack();  // a scheme the run set
}

bool Runtime::Create(const std::string& title, std::string* error) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kMainClass;
    RegisterClassA(&wc);
    wc.hbrBackground = CreateSolidBrush(kPresentationColour);
    wc.lpszClassName = kPresentationClass;
    RegisterClassA(&wc);

    RECT frame = {0, 0, PRESENTATION_WIDTH, PRESENTATION_HEIGHT};
    AdjustWindowRect(&frame, kMainStyle, FALSE);
    mainWindow_ =
        CreateWindowA(kMainClass, title.c_str(), kMainStyle, 60, 40, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (mainWindow_)
        presentationWindow_ = CreateWindowA(
            kPresentationClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
            PRESENTATION_WIDTH, PRESENTATION_HEIGHT, mainWindow_, nullptr, instance, nullptr);
    if (!presentationWindow_) {
        const DWORD code = GetLastError();
        *error = std::string("cannot create the runtime's ") +
                 (mainWindow_ ? "presentation" : "main") + " window: " + SystemMessage(code) +
                 // Under wine, a window fails without a reason when no display can be reached.
                 (code == ERROR_SUCCESS ? " (is there a display to show it on?)" : "");
        return false;
    }
    // The watcher ends with the process, like the windows.
    HANDLE watcher = CreateThread(nullptr, 0, WatchMessageBoxes, this, 0, nullptr);
    if (watcher)
        CloseHandle(watcher);
    ShowWindow(mainWindow_, SW_SHOW);
    UpdateWindow(mainWindow_);
    SetForegroundWindow(mainWindow_);
    SetFocus(presentationWindow_);
    Pump(100);
    return true;
}

POINT Runtime::PresentationOrigin() const {
    POINT origin = {0, 0};
    if (presentationWindow_)
        ClientToScreen(presentationWindow_, &origin);
    return origin;
}

SIZE Runtime::PresentationSize() const {
    RECT client = {};
    if (presentationWindow_)
        GetClientRect(presentationWindow_, &client);
    return {client.right, client.bottom};
}

bool Runtime::Place(POINT origin, SIZE size, std::string* error) {
    if (!presentationWindow_) {
        *error = "the runtime's main window is gone";
        return false;
    }
    RECT frame = {0, 0, size.cx, size.cy};
    AdjustWindowRect(&frame, kMainStyle, FALSE);
    SetWindowPos(mainWindow_, nullptr, origin.x + frame.left, origin.y + frame.top,
                 frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(presentationWindow_, 0, 0, size.cx, size.cy, TRUE);
    // On a 256-colour display wine shows the resized windows black until they paint again.
    RedrawWindow(mainWindow_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(50);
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
    shown_ = text;
    if (presentationWindow_) {
        InvalidateRect(presentationWindow_, nullptr, TRUE);
        UpdateWindow(presentationWindow_);
    }
}

void Runtime::Pump(DWORD milliseconds) {
    // Inside an extension's request (a handler runs there) the loop waits for the extension.
    if (answering_)
        return;
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const DWORD spent = GetTickCount() - start;
        if (spent >= milliseconds)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - spent, QS_ALLINPUT);
    }
}

LRESULT CALLBACK Runtime::HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT colours;
    if (message == WM_CTLCOLOREDIT && AnswerBoxColours(wParam, &colours))
        return colours;
    if (message == HOSTMSG_GETVAR || message == HOSTMSG_SETVAR) {
        if (current_)
            current_->AnswerVariableRequest(message, lParam);
        return 0;
    }
    if (message == WM_DESTROY && current_) {
        if (window == current_->mainWindow_)
            current_->mainWindow_ = nullptr;
        if (window == current_->presentationWindow_)
            current_->presentationWindow_ = nullptr;
    }
    if (message == WM_ERASEBKGND && current_ && window == current_->presentationWindow_) {
        // One colour at every display depth: an opaque fill takes the display's nearest colour,
        // where a brush of a colour that a 256-colour display lacks is dithered.
        RECT area;
        GetClientRect(window, &area);
        HDC dc = reinterpret_cast<HDC>(wParam);
        const COLORREF old = SetBkColor(dc, kPresentationColour);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, "", 0, nullptr);
        SetBkColor(dc, old);
        return 1;
    }
    if (message == WM_PAINT && current_ && window == current_->presentationWindow_) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        InflateRect(&area, -16, -16);
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextA(dc, current_->shown_.c_str(), -1, &area,
                  DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_LBUTTONDOWN && current_ && window == current_->presentationWindow_)
        SetFocus(window);  // the presentation takes the keyboard back when clicked, as the
                           // runtime's does
    return DefWindowProcA(window, message, wParam, lParam);
}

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
        const POINT origin = PresentationOrigin();
        if (name == "WindowTop")
            number = origin.y;
        else if (name == "WindowLeft")
            number = origin.x;
        request->value = number;
        return;
    }
    if (request->kind == HOSTVAR_NUMBER) {
        variables_->Assign(name, Value::Of(static_cast<std::int32_t>(request->value)));
    } else if (request->kind == HOSTVAR_STRING) {
        const char* text = HostVarText(*request);
        variables_->Assign(name, Value::Of(std::string(text ? text : "")));
    } else {
        std::fprintf(stderr,
                     "coursehost: warning: HOSTMSG_SETVAR for %s with unknown kind %lld ignored\n",
                     name.c_str(), static_cast<long long>(request->kind));
        return;
    }
    // The course's handler runs now, before the extension goes on.
    if (assigned_) {
        ++answering_;
        assigned_(name);
        --answering_;
    }
}

bool Runtime::ActivateHost(std::string* error) {
    if (!mainWindow_) {
        *error = "the runtime's main window is gone";
        return false;
    }
    SetForegroundWindow(mainWindow_);
    BringWindowToTop(mainWindow_);
    Pump(100);
    if (GetForegroundWindow() != mainWindow_) {
        *error = "the runtime's main window did not come to the front";
        return false;
    }
    return true;
}

HWND Runtime::OpenWindow(const std::string& className, std::string* error) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    if (!GetClassInfoA(instance, className.c_str(), &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = className.c_str();
        RegisterClassA(&wc);
    }
    HWND window = CreateWindowA(className.c_str(), className.c_str(), WS_OVERLAPPED | WS_CAPTION,
                                20, 20, 200, 80, nullptr, nullptr, instance, nullptr);
    if (!window)
        *error = "cannot create a window of class " + className;
    return window;
}
