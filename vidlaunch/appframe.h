// The small application framework the launcher runs on: one application object with a
// start-up operation and a message loop, and a top-level frame window whose messages are
// dispatched through per-class message tables to member handlers. Only what the launcher
// needs.
#pragma once

#include <windows.h>

class FrameWindow;

// String resource holding the application's title, its name when it is given none.
enum : UINT { APP_TITLE_STRING = 57344 };

class Application {
public:
    // Without a name of its own the application is named by its title string resource.
    explicit Application(const char* name = nullptr);
    virtual ~Application();

    // The one application object of the process.
    static Application* Current() { return current; }

    // Start-up; false ends the program at once. The framework's own has nothing to run.
    virtual bool Start();
    // Start-up, then the message loop until the main window is gone. Returns the exit code.
    int Run();

    const char* Name() const { return name; }
    FrameWindow* MainWindow() const { return mainWindow; }
    // The main window object belongs to the application from here on.
    void SetMainWindow(FrameWindow* window);

    // The code the program exits with once the message loop ends (0 unless set).
    void SetExitCode(int code) { exitCode = code; }
    int ExitCode() const { return exitCode; }

    // Background and text colours of every dialog and message box the thread makes.
    void SetDialogColours(COLORREF background, COLORREF text);

private:
    static LRESULT CALLBACK DialogCreationHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ColouredDialogProc(HWND, UINT, WPARAM, LPARAM);

    static Application* current;
    const char* name;
    char title[128];
    FrameWindow* mainWindow = nullptr;
    int exitCode = 0;
    HHOOK dialogHook = nullptr;
    HBRUSH dialogBrush = nullptr;
    COLORREF dialogText = 0;
    COLORREF dialogBackground = 0;
};

// Style flag of the framework: the title would carry a document name. Never reaches Windows
// as a window style of its own.
enum : DWORD { FRAMESTYLE_DOCUMENT_TITLE = 0x8000 };

class FrameWindow {
public:
    using Handler = LRESULT (*)(FrameWindow& window, WPARAM wParam, LPARAM lParam);
    struct MessageEntry {
        UINT message;
        Handler handler;
    };
    // A class's own entries (ended by a null handler) ahead of its base class's table.
    struct MessageTable {
        const MessageTable* base;
        const MessageEntry* entries;
    };

    FrameWindow() = default;
    virtual ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    // Makes the window; AdjustCreation may change the parameters first. False when the
    // window could not be made.
    bool Create(const char* title, DWORD style, HWND parent);
    HWND Window() const { return window; }

    // Message box owned by this window; no caption means the application's name.
    int ShowMessage(const char* text, const char* caption, UINT type);

    // The framework's close: destroys the window; for the main window that ends the loop.
    void OnClose();

    // Adapters from member functions to table handlers.
    template <class W, void (W::*Member)(UINT_PTR)>
    static LRESULT TimerHandler(FrameWindow& window, WPARAM wParam, LPARAM) {
        (static_cast<W&>(window).*Member)(wParam);
        return 0;
    }
    template <class W, void (W::*Member)()>
    static LRESULT PlainHandler(FrameWindow& window, WPARAM, LPARAM) {
        (static_cast<W&>(window).*Member)();
        return 0;
    }

protected:
    // The hook that may change the creation parameters before the window is made.
    virtual void AdjustCreation(CREATESTRUCTA& params);
    virtual const MessageTable* Messages() const;
    static const MessageTable frameMessages;

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
};
