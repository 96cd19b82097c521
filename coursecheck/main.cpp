// coursecheck.exe [FOLDER] [--html REPORT]: tells a maintainer, before exam day, whether this
// machine is ready for the course. It changes nothing: display modes are only tested, the
// boxes it makes are its own and erased, and every system colour is as it found it.
#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "coursecheck/box_check.h"
#include "coursecheck/command_line.h"
#include "coursecheck/display_check.h"
#include "coursecheck/files_check.h"
#include "coursecheck/machine_check.h"
#include "coursecheck/report.h"
#include "coursecheck/step.h"

namespace {

std::vector<CheckLine> lines;

// A line of its own on standard output or error, out at once (a check may take seconds).
void Print(FILE* stream, const std::string& text) {
    std::fputs((text + "\n").c_str(), stream);
    std::fflush(stream);
}

void Say(const CheckLine& line) {
    lines.push_back(line);
    Print(stdout, LineText(line));
}

void SayAll(const std::vector<CheckLine>& some) {
    for (const CheckLine& line : some)
        Say(line);
}

// Something an extension did ended the process: say which check it was, so the run still
// ends with its tally.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* crash) {
    CheckLine line;
    line.verdict = Verdict::Fail;
    line.subject = CurrentStep();
    char text[160];
    wsprintfA(text, "crashed (exception 0x%08lX): copy the files again from the archive and run "
                    "the check again",
              static_cast<unsigned long>(crash->ExceptionRecord->ExceptionCode));
    line.text = text;
    Say(line);
    Print(stdout, SummaryText(Count(lines)));
    ExitProcess(1);
}

std::string OwnPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    std::string result = length && length < MAX_PATH ? full : path;
    while (result.size() > 3 && (result.back() == '\\' || result.back() == '/'))
        result.pop_back();
    return result;
}

std::string MachineName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? name : "this machine";
}

bool WritePage(const std::string& path, const std::string& page) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(page.data(), 1, page.size(), file) == page.size();
    return std::fclose(file) == 0 && written;
}

// Started from Explorer, the console would close with the last line: wait for a key then.
void KeepConsoleOpenIfItIsOurs() {
    DWORD mode = 0, processes[2];
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) &&
        GetConsoleProcessList(processes, 2) == 1) {
        Print(stdout, "Press Enter to close this window.");
        std::getchar();
    }
}

}  // namespace

int main(int argc, char** argv) {
    CheckOptions options;
    const std::string misuse = ReadCheckArguments(std::vector<std::string>(argv + 1, argv + argc), &options);
    if (!misuse.empty()) {
        Print(stderr, "coursecheck: " + misuse);
        std::fputs(CHECK_USAGE, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(CHECK_USAGE, stdout);
        return 0;
    }
    const std::string own = OwnPath();
    const std::string folder = FullPath(options.folder.empty() ? FolderOf(own) : options.folder);
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        Print(stderr, "coursecheck: " + folder + " is not a folder");
        std::fputs(CHECK_USAGE, stderr);
        return 2;
    }

    // No system box for a file that cannot be opened or a crash: the check says it itself.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);

    const FileVersion version = ReadFileVersion(own);
    const std::string machine = MachineName();
    Print(stdout, "coursecheck " + VersionText(version) + ": " + folder + " on " + machine);

    LoadedExtensions loaded;
    NoteStep("files");
    SayAll(CheckFiles(folder, version, &loaded));
    NoteStep("display");
    DisplayModes modes;
    SayAll(DisplayLines(LookAtDisplay(modes)));
    for (const char* face : COURSE_FACES) {
        NoteStep(face);
        Say(FaceLine(LookAtFace(face)));
    }
    NoteStep("sound");
    bool fromSysprobe = false;
    const long devices = WaveOutputDevices(loaded.sysprobe, &fromSysprobe);
    Say(SoundLine(devices, fromSysprobe));
    SayAll(CheckBoxAtWork(loaded.edit));
    for (const char* companion : {"LOGBOOK.DLL", "LEXIQ.DLL"}) {
        NoteStep(companion);
        Say(CompanionLine(LookForCompanion(companion, folder, loaded.lxqshort)));
    }

    const Tally tally = Count(lines);
    Print(stdout, SummaryText(tally));
    int status = ExitStatus(tally);
    if (!options.htmlPath.empty() &&
        !WritePage(options.htmlPath, HtmlPage({machine, folder, VersionText(version)}, lines))) {
        Print(stderr, "coursecheck: cannot write " + options.htmlPath + ": " +
                          SystemText(GetLastError()));
        status = 2;
    }
    KeepConsoleOpenIfItIsOurs();
    return status;
}
