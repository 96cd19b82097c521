// The command-line and path rules against models written from their descriptions:
// lxqshort's arguments (past the first word and the spaces behind it, backslashes as tildes),
// companion path texts and record texts, and the launcher's split of its own command line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lxqshort/lxq_rules.h"
#include "vidlaunch/launch_rules.h"

namespace {

std::string Tildes(std::string text) {
    for (char& c : text)
        if (c == '\\')
            c = '~';
    return text;
}

std::size_t LauncherSplit(const std::string& line) {
    std::size_t at = 0;
    auto code = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    if (at < line.size() && line[at] == '"') {
        ++at;
        while (at < line.size() && line[at] != '"')
            ++at;
        if (at < line.size())
            ++at;
    } else {
        while (at < line.size() && code(at) > 32)
            ++at;
    }
    while (at < line.size() && code(at) <= 32)
        ++at;
    return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text as a C string: up to the first NUL.
    const std::string line(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    // Heap copies of exactly their size, so that reading past the end is caught.
    std::vector<char> input(line.begin(), line.end());
    input.push_back('\0');

    std::size_t first = line.find(' ');
    first = first == std::string::npos ? line.size() : first;
    while (first < line.size() && line[first] == ' ')
        ++first;
    if (SkipProgramName(input.data()) != input.data() + first)
        std::abort();
    std::vector<char> out(line.size() + 1);
    CommandLineArguments(input.data(), out.data());
    if (out.data() != Tildes(line.substr(first)))
        std::abort();

    std::vector<char> block(COMPANION_BLOCK_SIZE, 'x');
    CompanionPathText(input.data(), block.data());
    const std::string path = line.empty() ? " " : Tildes(line.substr(0, COMPANION_PATH_LIMIT));
    if (strnlen(block.data(), block.size()) == block.size() || block.data() != path)
        std::abort();

    const char* record = RecordText(input.data());
    if (record != (line.empty() ? std::string(" ") : line) ||
        RecordTextBlockSize(input.data()) < std::strlen(record) + 1)
        std::abort();

    if (ChildCommandLine(input.data()) != input.data() + LauncherSplit(line))
        std::abort();
    return 0;
}
