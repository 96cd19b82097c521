// A wine virtual desktop (explorer /desktop=NAME,WIDTHxHEIGHT) for the tests of programs that
// switch or look at display modes: its registry mode is its size, 640 by 480 and the other
// usual modes are listed and really switched. vlchild.exe (vidlaunch/tests) keeps it up, logs
// every display change announced in it and reports the screen from inside it.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/patience.h"

// The folder of the running test program, with its trailing backslash.
inline std::string ProgramFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

inline std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The screen as a process on the desktop measures it.
struct Screen {
    int width = 0, height = 0, bits = 0;
    DWORD processId = 0;
};

class VirtualDesktop {
public:
    // `name` names the desktop and, with `prefix`, the events and files of its helpers.
    VirtualDesktop(const std::string& prefix, const std::string& name, int width, int height)
        : name(name) {
        const std::string stem = prefix + "_" + name;
        endEvent = stem + "_end";
        end = CreateEventA(nullptr, TRUE, FALSE, endEvent.c_str());
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (stem + "_ready").c_str());
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", width, height);
        char path[MAX_PATH];
        GetTempPathA(MAX_PATH, path);
        reportFile = std::string(path) + stem + "_child.txt";
        screenFile = std::string(path) + stem + "_screen.txt";
        changeFile = std::string(path) + stem + "_changes.txt";
        // The keeper holds the desktop for the whole suite and logs every display change
        // announced in it.
        explorer = Start("explorer.exe /desktop=" + name + "," + size + " " +
                             Child("keep " + endEvent + " " + stem + "_ready " + Quoted(changeFile)),
                         false)
                       .hProcess;
        up = explorer && WaitForSingleObject(ready, Patiently()) == WAIT_OBJECT_0;
        CloseHandle(ready);
        desktop = OpenDesktopA(name.c_str(), 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    }
    ~VirtualDesktop() {
        SetEvent(end);
        if (explorer)
            WaitForSingleObject(explorer, Patiently());
        CloseHandle(explorer);
        CloseHandle(end);
        if (desktop)
            CloseDesktop(desktop);
        DeleteFileA(reportFile.c_str());
        DeleteFileA(screenFile.c_str());
        DeleteFileA(changeFile.c_str());
    }
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // Starts a process on this desktop (or on the test's own); with `output`, an inheritable
    // file handle, its standard output and error go there.
    PROCESS_INFORMATION Start(const std::string& commandLine, bool onThisDesktop = true,
                              HANDLE output = nullptr) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        if (onThisDesktop)
            startup.lpDesktop = const_cast<char*>(name.c_str());
        if (output) {
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
            startup.hStdOutput = startup.hStdError = output;
        }
        PROCESS_INFORMATION started = {};
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
                           nullptr, &startup, &started))
            CloseHandle(started.hThread);
        return started;
    }

    std::string Child(const std::string& arguments) const {
        return Quoted(ProgramFolder() + "vlchild.exe") + " " + arguments;
    }
    std::string ReportingChild(const std::string& releaseEvent) const {
        return Child("wait " + Quoted(reportFile) + " " + releaseEvent);
    }

    // Runs vlchild with the arguments on this desktop to its end; its exit code.
    DWORD RunChild(const std::string& arguments) {
        PROCESS_INFORMATION run = Start(Child(arguments));
        DWORD code = 99;
        if (run.hProcess && WaitForSingleObject(run.hProcess, Patiently()) == WAIT_OBJECT_0)
            GetExitCodeProcess(run.hProcess, &code);
        CloseHandle(run.hProcess);
        return code;
    }

    // What the waiting children reported, in order.
    std::vector<Screen> Reports() const { return Read(reportFile); }
    static std::vector<Screen> Read(const std::string& path) {
        std::vector<Screen> reports;
        std::ifstream file(path);
        Screen screen;
        while (file >> screen.width >> screen.height >> screen.bits >> screen.processId)
            reports.push_back(screen);
        return reports;
    }
    // The screen as a process of this desktop sees it now. 0 by 0 when vlchild failed.
    Screen Measure() {
        DeleteFileA(screenFile.c_str());
        RunChild("report " + Quoted(screenFile));
        auto reports = Read(screenFile);
        return reports.empty() ? Screen() : reports.back();
    }
    // The display changes announced since the last Reset, as "640x480 1024x768"; with
    // `depths`, as "640x480x16 640x480x32".
    std::string Changes(bool depths = false) const {
        std::ifstream file(changeFile);
        std::string changes;
        int width, height, bits;
        while (file >> width >> height >> bits) {
            changes += (changes.empty() ? "" : " ") + std::to_string(width) + "x" + std::to_string(height);
            if (depths)
                changes += "x" + std::to_string(bits);
        }
        return changes;
    }
    // Gives the display its registry mode (this desktop's size) before a case; false when
    // vlchild could not.
    bool Reset() {
        const bool restored = RunChild("restore") == 0;
        DeleteFileA(reportFile.c_str());
        // The keeper has logged the restore before the restoring child ended.
        DeleteFileA(changeFile.c_str());
        return restored;
    }

    const std::string name;
    bool up = false;
    HDESK desktop = nullptr;
    std::string reportFile;

private:
    std::string screenFile, changeFile;
    std::string endEvent;
    HANDLE end = nullptr;
    HANDLE explorer = nullptr;
};
