// The runtime's windows: the main window ("ZIZMainClass") with its presentation window
// ("ZIZ_PRS_CLASS"), both answering the variable messages; on request the tutorial window
// stand-in ("VUzaRedir") and a window of another application to switch to.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/interpreter.h"

enum : int { PRESENTATION_WIDTH = 640, PRESENTATION_HEIGHT = 480 };

// What the tutorial window stand-in received.
struct TutorialLog {
    struct Message {
        UINT number;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
    // The last performance record, decoded.
    std::string texts[3];
    std::intptr_t first = 0;
    std::int32_t number = 0;
    std::int64_t recordSize = 0;  // bytes of the record's block
    std::string textSizes;        // bytes of the three text blocks: "11 4 13"
    std::string error;            // what was wrong with a record or its blocks; empty when nothing
};

class Runtime {
public:
    explicit Runtime(VariableTable* variables);
    ~Runtime();
    bool Create(const std::string& title, std::string* error);

    HWND mainWindow() const { return mainWindow_; }
    HWND presentationWindow() const { return presentationWindow_; }
    HWND tutorialWindow() const { return tutorialWindow_; }
    // The presentation area's top left corner on the screen.
    POINT PresentationOrigin() const;
    SIZE PresentationSize() const;
    // Puts the presentation area's top left corner at `origin` and gives it `size`.
    bool Place(POINT origin, SIZE size, std::string* error);

    // Text the presentation area shows, as course content would be.
    void Show(const std::string& text);

    // Runs the message loop for `milliseconds`; 0 handles only what is waiting. Not while an
    // extension's assignment is being answered (a handler runs inside it).
    void Pump(DWORD milliseconds);

    bool OpenTutorialWindow(std::string* error);
    void CloseTutorialWindow();
    const TutorialLog& tutorial() const { return tutorial_; }

    bool ActivateHost(std::string* error);
    bool ActivateOther(std::string* error);
    // A further top-level window of `className` (registered if needed) in this process.
    HWND OpenWindow(const std::string& className, std::string* error);

    // Message boxes that came up on the runtime's thread, as "caption: text", in order. Each
    // is closed once recorded, so that no box holds a run up.
    std::vector<std::string> MessageBoxes();

    // Told of each assignment an extension makes, inside its request (the script's handlers).
    void WhenAssigned(std::function<void(const std::string&)> listener) {
        assigned_ = std::move(listener);
    }

private:
    static LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK TutorialWindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);
    static DWORD WINAPI WatchMessageBoxes(LPVOID parameter);
    static BOOL CALLBACK CloseMessageBox(HWND window, LPARAM parameter);
    void AnswerVariableRequest(UINT message, LPARAM lParam);

    // The one runtime of the process, for the window procedures.
    static Runtime* current_;
    void ReceivePerformanceRecord(HGLOBAL record);

    VariableTable* variables_;
    HWND mainWindow_ = nullptr;
    HWND presentationWindow_ = nullptr;
    HWND tutorialWindow_ = nullptr;
    HWND otherWindow_ = nullptr;
    HANDLE otherThread_ = nullptr;
    TutorialLog tutorial_;
    bool warnedForeignRequest_ = false;
    DWORD threadId_ = GetCurrentThreadId();
    CRITICAL_SECTION boxLock_;
    std::vector<std::string> boxes_;          // guarded by boxLock_
    std::vector<std::pair<HWND, int>> seen_;  // watcher thread only: box, attempts to close it
    std::string shown_;
    std::function<void(const std::string&)> assigned_;
    int answering_ = 0;
};
