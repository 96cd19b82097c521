// The readiness check's command line: coursecheck.exe [FOLDER] [--html REPORT]. No Windows
// here.
#pragma once

#include <string>
#include <vector>

struct CheckOptions {
    std::string folder;    // empty: the program's own folder
    std::string htmlPath;  // empty: no page
    bool help = false;
};

extern const char CHECK_USAGE[];

// Reads the arguments after the program's name. Returns "" when they can be used, otherwise
// what is wrong with them (the program then prints it with the usage and exits 2).
std::string ReadCheckArguments(const std::vector<std::string>& arguments, CheckOptions* options);
