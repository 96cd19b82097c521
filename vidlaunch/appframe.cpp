/*
 * Runs a program around one message loop and turns window messages into calls on C++ objects. Run
 * pumps messages until a quit arrives, which the main window's WM_DESTROY handler posts.
 * WindowProc finds the object behind a window in its user data, and Dispatch searches that
 * object's message tables. Dialogs take another path: a thread hook subclasses them at creation,
 * and the static pointer current leads to their colours.
 */
#include "vidlaunch/appframe.h"

namespace {

const char FRAME_CLASS[] = "AppFrameWindow";
const char DIALOG_CLASS[] = "#32770";
const char DIALOG_PROC_PROPERTY[] = "AppFrameDialogProc";

}  // namespace

Application* Application::current = nullptr;

Application::Application(const char* name) : name(name) {
    current = this;
    title[0] = '\0';
    if (!name && LoadStringA(GetModuleHandleA(nullptr), APP_TITLE_STRING, title, sizeof title) > 0)
        this->name = title;
}

Application::~Application() {
    delete mainWindow;
    if (dialogHook)
        UnhookWindowsHookEx(dialogHook);
    if (dialogBrush)
        DeleteObject(dialogBrush);
    if (current == this)
        current = nullptr;
}

void Application::SetMainWindow(FrameWindow* window) {
    // Setting the same window again must not delete it. The window has to come from new, as it is
    // deleted here or in the destructor.
    if (mainWindow != window)
        delete mainWindow;
    mainWindow = window;
}

bool Application::Start() {
    return false;
}

int Application::Run() {
    if (!Start())
        return 0;
    MSG message = {};
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0) {
        // GetMessageA returns -1 on failure, which the loop's test against 0 lets through. The
        // program then exits with 0, whatever SetExitCode stored.
        if (got == -1)
            return 0;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

void Application::SetDialogColours(COLORREF background, COLORREF text) {
    if (dialogBrush)
        DeleteObject(dialogBrush);
    dialogBrush = CreateSolidBrush(background);
    dialogBackground = background;
    dialogText = text;
    // One hook serves later calls too: the colours are read at each colour message, so dialogs
    // already subclassed repaint in the new ones.
    if (!dialogHook)
        dialogHook = SetWindowsHookExA(WH_CBT, DialogCreationHook, nullptr, GetCurrentThreadId());
}

// Every dialog window the thread makes, message boxes included, is subclassed as it is
// created so that its background and static texts take the application's colours.
LRESULT CALLBACK Application::DialogCreationHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && current) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[16];
        if (GetClassNameA(window, className, sizeof className) &&
            lstrcmpA(className, DIALOG_CLASS) == 0) {
            LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC,
                                                  reinterpret_cast<LONG_PTR>(ColouredDialogProc));
            SetPropA(window, DIALOG_PROC_PROPERTY, reinterpret_cast<HANDLE>(previous));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Application::ColouredDialogProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    // Fetched before the switch because WM_NCDESTROY removes the property, yet that message must
    // still reach the old procedure below.
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, DIALOG_PROC_PROPERTY));
    switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (current && current->dialogBrush) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, current->dialogText);
            SetBkColor(dc, current->dialogBackground);
            return reinterpret_cast<LRESULT>(current->dialogBrush);
        }
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropA(window, DIALOG_PROC_PROPERTY);
        break;
    }
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

const FrameWindow::MessageEntry frameEntries[] = {
    {WM_CLOSE, FrameWindow::PlainHandler<FrameWindow, &FrameWindow::OnClose>},
    {WM_DESTROY, [](FrameWindow& window, WPARAM, LPARAM) -> LRESULT {
         // The main window's end is the end of the message loop.
         Application* app = Application::Current();
         // The exit code is read at this moment, so SetExitCode has to come before the main window
         // is destroyed. Other frame windows leave the loop running.
         if (app && app->MainWindow() == &window)
             PostQuitMessage(app->ExitCode());
         return 0;
     }},
    {0, nullptr},
};
// The null base ends Dispatch's search. A derived class's table has to lead here, or its main
// window closes without ending the loop unless it posts the quit itself.
const FrameWindow::MessageTable FrameWindow::frameMessages = {nullptr, frameEntries};

FrameWindow::~FrameWindow() {
    if (window) {
        // Cutting the link first sends the messages of DestroyWindow to DefWindowProcA, not to a
        // half-destroyed object. Deleting the main window therefore posts no quit, and
        // SetMainWindow can replace it inside the loop.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

const FrameWindow::MessageTable* FrameWindow::Messages() const {
    return &frameMessages;
}

void FrameWindow::AdjustCreation(CREATESTRUCTA&) {}

bool FrameWindow::Create(const char* title, DWORD style, HWND parent) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA known;
    if (!GetClassInfoA(instance, FRAME_CLASS, &known)) {
        WNDCLASSA frameClass = {};
        frameClass.lpfnWndProc = WindowProc;
        frameClass.hInstance = instance;
        frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        frameClass.lpszClassName = FRAME_CLASS;
        if (!RegisterClassA(&frameClass))
            return false;
    }
    CREATESTRUCTA params = {};
    params.hInstance = instance;
    params.hwndParent = parent;
    params.x = params.y = params.cx = params.cy = CW_USEDEFAULT;
    params.style = style;
    params.lpszName = title;
    params.lpszClass = FRAME_CLASS;
    AdjustCreation(params);
    // WindowProc needs this object as the creation parameter, so whatever AdjustCreation put into
    // lpCreateParams is ignored. The mask turns a style of 0x00CF8000 into 0x00CF0000.
    window = CreateWindowExA(params.dwExStyle, params.lpszClass, params.lpszName,
                             params.style & ~FRAMESTYLE_DOCUMENT_TITLE, params.x, params.y,
                             params.cx, params.cy, params.hwndParent, params.hMenu,
                             params.hInstance, this);
    return window != nullptr;
}

int FrameWindow::ShowMessage(const char* text, const char* caption, UINT type) {
    Application* app = Application::Current();
    return MessageBoxA(window, text, caption ? caption : app ? app->Name() : nullptr, type);
}

void FrameWindow::OnClose() {
    if (window)
        DestroyWindow(window);
}

LRESULT CALLBACK FrameWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    // Linked here, not after CreateWindowExA returns, so that WM_CREATE and the other messages
    // sent during creation already reach the object with Window() valid.
    if (message == WM_NCCREATE) {
        auto* params = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<FrameWindow*>(params->lpCreateParams);
        self->window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FrameWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    // WM_NCDESTROY is a window's last message. With both sides cleared the object lives on without
    // a window, and its destructor skips DestroyWindow.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->Dispatch(message, wParam, lParam);
}

LRESULT FrameWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const MessageTable* table = Messages(); table; table = table->base) {
        // The first match wins, so a derived entry replaces the base one for the same message, and
        // the base handler runs only if the derived one calls it.
        for (const MessageEntry* entry = table->entries; entry->handler; ++entry) {
            if (entry->message == message)
                return entry->handler(*this, wParam, lParam);
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
