/*
 * Sorts paths by their text alone, without asking the disk whether a file exists:
 * ExtensionCandidates looks at the shape of a name and lets Join put the folders in front.
 */
#include "host/paths.h"

#include <cctype>

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool IsAbsolute(const std::string& path) {
    // A leading separator is enough, so "\x.dll" and "\\server\x.dll" both stand as written.
    if (!path.empty() && IsSeparator(path[0]))
        return true;
    // isalpha is undefined for negative values, hence the cast for bytes above 127.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "\\" + name;
}

}  // namespace

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return "";
    // For "\x.dll" cut is 0; keeping one character returns the root "\" instead of "".
    return path.substr(0, cut == 0 ? 1 : cut);
}

std::vector<std::string> ExtensionCandidates(const std::string& name,
                                             const std::string& programFolder,
                                             const std::string& scriptFolder) {
    if (IsAbsolute(name))
        return {name};
    if (name.find_first_of("/\\") != std::string::npos)
        return {Join(scriptFolder, name)};
    return {Join(programFolder, name), Join(scriptFolder, name)};
}
