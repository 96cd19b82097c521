// What the check makes of the installed files: the head of a PE file, version numbers, the
// descriptors as the runtime reads them against the function lists of this release, and the
// line each file gets. No Windows here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "coursecheck/report.h"
#include "host/descriptor.h"

// The five files of the archive that go into the runtime's folder, in the archive's order.
struct InstalledFile {
    const char* name;
    bool dll;  // false: the program Vidlaunch.exe
};
extern const InstalledFile INSTALLED_FILES[5];

enum : std::uint16_t {
    MACHINE_X86 = 0x14C,
    MACHINE_X64 = 0x8664,
};

// What the first bytes of a file say about it.
struct PeHead {
    bool windowsFile = false;  // an MZ header leading to a PE signature
    std::uint16_t machine = 0;
    bool dll = false;
    std::uint16_t subsystem = 0;  // 2 windows, 3 console
};
PeHead ReadPeHead(const std::string& head);
// "32-bit", "64-bit" or the machine number.
std::string MachineWord(std::uint16_t machine);
// The first bytes of a file that is no Windows file, printable, for a maintainer to recognise.
std::string Glimpse(const std::string& head);

// FILEVERSION's four numbers; absent when the file carries no version resource.
struct FileVersion {
    bool present = false;
    std::uint16_t part[4] = {0, 0, 0, 0};
};
FileVersion MakeVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant);
// "1.0.0" (a fourth number only when it is not 0); "none" when absent.
std::string VersionText(const FileVersion& version);
// <0, 0, >0 as a is older than, the same as or newer than b; an absent version is oldest.
int CompareVersions(const FileVersion& a, const FileVersion& b);

// A function as this release's table lists it.
struct ListedFunction {
    const char* dll;   // "edit.dll"
    const char* name;
    char result;
    const char* args;  // "" for V
};
// What is wrong with the descriptors read from `dll` (the function list, then each
// function's descriptor, as the runtime reads them) against the listed functions of that DLL
// in `table`: "" when they agree. `exported` tells which listed names the DLL exports.
std::string DescriptorFault(const std::string& dll, const std::vector<FunctionDescriptor>& read,
                            const std::vector<std::string>& notExported,
                            const ListedFunction* table, size_t tableSize);

// Everything the check found about one installed file.
struct FileFacts {
    std::string name;
    bool dll = true;
    bool present = false;
    std::string head;             // its first bytes
    bool loaded = false;          // LoadLibrary took it (DLLs only)
    std::string loadError;        // the system's text when it did not
    std::string descriptorFault;  // DescriptorFault(), or what kept the descriptors unread
    int functions = 0;            // functions in its list
    bool isLauncher = true;       // a program: its title string is the launcher's
    FileVersion version;
};

// One line per file, in the order given: what is wrong with it and what to do, or what it
// is. `width` is the width of this check's own build (32, or 64 for the twin that runs the
// tests). A file that differs in version from the check is named, an older one (or one
// without a version) as left from an earlier installation; when the files agree with each
// other but not with the check, the check is the odd one and gets a line of its own.
std::vector<CheckLine> FileLines(const std::vector<FileFacts>& files, int width,
                                        const FileVersion& own);
