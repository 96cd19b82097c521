#include "coursecheck/box_host.h"

#include "frame/host_protocol.h"

BoxHost* BoxHost::current_ = nullptr;

namespace {

// A small presentation area: the box is made beside it, where no window of the check's lies
// under or over it. (Wine's virtual desktop stacks an owner over its pop-ups when the focus
// moves, which a box over the area would disappear behind.)
const int AREA_WIDTH = 48, AREA_HEIGHT = 32;
// A main window as a runtime has one: a caption, a frame, its children clipped.
const DWORD MAIN_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

}  // namespace

BoxHost::~BoxHost() {
    Destroy();
}

bool BoxHost::Create(std::string* error) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = HOST_MAIN_CLASS;
    RegisterClassA(&windowClass);
    windowClass.lpszClassName = HOST_PRESENTATION_CLASS;
    RegisterClassA(&windowClass);
    registered_ = true;
    current_ = this;

    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame = {0, 0, AREA_WIDTH, AREA_HEIGHT};
    AdjustWindowRect(&frame, MAIN_STYLE, FALSE);
    main_ = CreateWindowA(HOST_MAIN_CLASS, "coursecheck", MAIN_STYLE, work.left + 8, work.top + 8,
                          frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                          instance, nullptr);
    if (main_)
        presentation_ = CreateWindowA(HOST_PRESENTATION_CLASS, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                                      AREA_WIDTH, AREA_HEIGHT, main_, nullptr, instance, nullptr);
    if (!presentation_) {
        *error = "its windows of the runtime's classes could not be made (error " +
                 std::to_string(GetLastError()) + ")";
        Destroy();
        return false;
    }
    ShowWindow(main_, SW_SHOW);
    UpdateWindow(main_);
    BringToFront();
    Pump(50);
    return true;
}

void BoxHost::Destroy() {
    if (main_)
        DestroyWindow(main_);  // and the presentation window with it
    main_ = presentation_ = nullptr;
    if (registered_) {
        UnregisterClassA(HOST_PRESENTATION_CLASS, GetModuleHandleA(nullptr));
        UnregisterClassA(HOST_MAIN_CLASS, GetModuleHandleA(nullptr));
        registered_ = false;
    }
    if (current_ == this)
        current_ = nullptr;
}

bool BoxHost::BringToFront() {
    if (!main_)
        return false;
    SetForegroundWindow(main_);
    HWND front = GetForegroundWindow();
    if (front != main_) {
        // A console program's window may be kept from the front: join the input of the one
        // that is there for a moment, as Windows allows.
        const DWORD theirs = front ? GetWindowThreadProcessId(front, nullptr) : 0;
        const DWORD ours = GetCurrentThreadId();
        if (theirs && theirs != ours && AttachThreadInput(ours, theirs, TRUE)) {
            SetForegroundWindow(main_);
            BringWindowToTop(main_);
            AttachThreadInput(ours, theirs, FALSE);
        }
    }
    Pump(30);
    return GetForegroundWindow() == main_;
}

bool BoxHost::LastNumber(const char* name, long* value) const {
    for (auto it = assignments_.rbegin(); it != assignments_.rend(); ++it) {
        if (it->name == name && it->number) {
            *value = it->value;
            return true;
        }
    }
    return false;
}

void BoxHost::PumpWaiting() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void BoxHost::Answer(UINT message, LPARAM lParam) {
    auto* request = reinterpret_cast<HostVarRequest*>(lParam);
    // Extensions ask on the runtime's own thread; another thread's addresses mean nothing here.
    if (!request || InSendMessage() || !request->name)
        return;
    const std::string name = request->name;
    if (message == HOSTMSG_GETVAR) {
        if (request->kind != HOSTVAR_NUMBER)
            return;
        POINT origin = {0, 0};
        ClientToScreen(presentation_, &origin);
        long value = 0;
        if (name == "WindowLeft")
            value = origin.x;
        else if (name == "WindowTop")
            value = origin.y;
        else
            LastNumber(name.c_str(), &value);
        request->value = value;
        return;
    }
    Assignment assignment;
    assignment.name = name;
    if (request->kind == HOSTVAR_NUMBER) {
        assignment.value = static_cast<long>(request->value);
    } else {
        assignment.number = false;
        const char* text = HostVarText(*request);
        assignment.text = text ? text : "";
    }
    assignments_.push_back(assignment);
}

LRESULT CALLBACK BoxHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HOSTMSG_GETVAR || message == HOSTMSG_SETVAR) {
        if (current_)
            current_->Answer(message, lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
