// Windows of the runtime's two classes, made by the check for the box to live in: a main
// window and its presentation window, answering the variable requests as the runtime does
// ("WindowLeft" and "WindowTop" read, every assignment kept).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class BoxHost {
public:
    BoxHost() = default;
    ~BoxHost();
    BoxHost(const BoxHost&) = delete;
    BoxHost& operator=(const BoxHost&) = delete;

    // Makes both windows at the top left of the main display's work area and brings them to
    // the front. False, with the reason, when they cannot be made.
    bool Create(std::string* error);
    // Destroys both windows and takes their classes back.
    void Destroy();
    HWND MainWindow() const { return main_; }
    HWND Presentation() const { return presentation_; }

    // Brings the main window to the front, as a click on it would. True when it is there.
    bool BringToFront();
    // Runs the thread's messages for `milliseconds`, or until `done()` holds.
    template <class Done>
    bool PumpUntil(DWORD milliseconds, Done done) {
        const DWORD start = GetTickCount();
        for (;;) {
            PumpWaiting();
            if (done())
                return true;
            if (GetTickCount() - start >= milliseconds)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    void Pump(DWORD milliseconds) {
        PumpUntil(milliseconds, [] { return false; });
    }

    struct Assignment {
        std::string name;
        bool number = true;
        long value = 0;
        std::string text;
    };
    // Every assignment an extension made since the last ForgetAssignments, in order.
    const std::vector<Assignment>& Assignments() const { return assignments_; }
    void ForgetAssignments() { assignments_.clear(); }
    // The last number assigned to `name`; false when none was.
    bool LastNumber(const char* name, long* value) const;

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    void Answer(UINT message, LPARAM request);
    void PumpWaiting();

    static BoxHost* current_;
    HWND main_ = nullptr;
    HWND presentation_ = nullptr;
    bool registered_ = false;
    std::vector<Assignment> assignments_;
};
