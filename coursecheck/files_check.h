// The installed files as the runtime meets them: present, of this build's width, loaded into
// this process, their descriptors read as the runtime reads them, their versions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "coursecheck/file_rules.h"
#include "coursecheck/report.h"

// The extensions this process loaded from the folder, for the checks that use them. A handle
// is set only for a file that passed its check but for its version (its functions are then
// this release's, so they can be called).
struct LoadedExtensions {
    HMODULE edit = nullptr;
    HMODULE lxqshort = nullptr;
    HMODULE sysprobe = nullptr;
    HMODULE cursorhop = nullptr;
};

// One line per file of the archive in `folder` (and one for this check when it is the odd
// version). `own` is this check's version.
std::vector<CheckLine> CheckFiles(const std::string& folder, const FileVersion& own,
                                  LoadedExtensions* loaded);

// FILEVERSION of a file's version resource; absent when it has none.
FileVersion ReadFileVersion(const std::string& path);
// The system's text for an error code, without its line end.
std::string SystemText(DWORD error);
