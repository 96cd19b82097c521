// Where a script's `load` looks for an extension. No Windows here.
#pragma once

#include <string>
#include <vector>

// The last part of a path: the file name after the last separator.
std::string BaseName(const std::string& path);
// The folder part of a path ("" when it has none), without the final separator.
std::string FolderOf(const std::string& path);
// Candidate files for `load NAME`, in search order: a bare name in the program's own folder,
// then in the script's folder; a name with a folder part relative to the script's folder; an
// absolute name as it stands.
std::vector<std::string> ExtensionCandidates(const std::string& name,
                                             const std::string& programFolder,
                                             const std::string& scriptFolder);
