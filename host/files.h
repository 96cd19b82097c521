// Files and folders as the runtime stand-in finds them.
#pragma once

#include <string>

// The folder coursehost.exe is in.
std::string ProgramFolder();
// The full path of a name relative to the current folder; the name itself when that fails.
std::string FullPath(const std::string& path);
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
