/*
 * Collects the facts about each installed file from Windows, has FileLines judge them, and hands
 * usable DLLs on to later checks. For each entry, CheckFiles looks at the head first and goes on
 * to load a DLL, or open the program's title, only if kind and width fit this process. A loaded
 * DLL then has its descriptors and exports compared with this release's table. Modules stay loaded
 * until the lines are made; after that each is either passed on or freed.
 */
#include "coursecheck/files_check.h"

#include "coursecheck_functions.h"  // TABLE_FUNCTIONS, from the extensions' exports.tab
#include "vidlaunch/appframe.h"     // APP_TITLE_STRING

namespace {

const char DESCRIPTOR_TYPE[] = "DLL_HEADER";
const char LAUNCHER_TITLE[] = "Vidlaunch Windows Application";
// ReadPeHead sees no more than this, so a PE header that starts beyond it counts as not found.
const DWORD HEAD_BYTES = 4096;

std::string ReadHead(const std::string& path) {
    // Sharing for reading and writing lets the file be opened while another program has it in use.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    // A file that cannot be opened gives the same empty string as one with no content.
    if (file == INVALID_HANDLE_VALUE)
        return "";
    std::string head(HEAD_BYTES, '\0');
    DWORD read = 0;
    if (!ReadFile(file, &head[0], HEAD_BYTES, &read, nullptr))
        read = 0;
    CloseHandle(file);
    // Cuts the buffer to what was read; the zeros left over would otherwise pass for bytes of a
    // short file.
    head.resize(read);
    return head;
}

bool Resource(HMODULE module, const char* name, std::string* bytes) {
    HRSRC found = FindResourceA(module, name, DESCRIPTOR_TYPE);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return false;
    // The resource's memory belongs to the module, so the bytes are copied and remain valid after
    // it is freed.
    bytes->assign(static_cast<const char*>(data), SizeofResource(module, found));
    return true;
}

// The descriptors as the runtime reads them: the function list, then each function's own
// resource and export. "" when they are this release's.
std::string DescriptorFaultOf(HMODULE module, const std::string& dll, int* functions) {
    std::string bytes, error;
    std::vector<std::string> names;
    if (!Resource(module, MAKEINTRESOURCEA(1), &bytes))
        return "it has no function list (\"DLL_HEADER\" 1)";
    if (!ParseFunctionList(bytes, &names, &error))
        return "its " + error;
    *functions = static_cast<int>(names.size());
    std::vector<FunctionDescriptor> read;
    std::vector<std::string> notExported;
    // A missing or unreadable descriptor ends the loop at once, but a missing export is only
    // collected, so that DescriptorFault can name all of them together and after any difference in
    // the list.
    for (const std::string& name : names) {
        const std::string resource = DescriptorResourceName(name);
        FunctionDescriptor descriptor;
        if (!Resource(module, resource.c_str(), &bytes))
            return "it has no descriptor " + resource;
        if (!ParseFunctionDescriptor(bytes, &descriptor, &error))
            return resource + ": " + error;
        // The name is taken from the function list, and it is the name compared with the table.
        descriptor.name = name;
        read.push_back(descriptor);
        if (!GetProcAddress(module, name.c_str()))
            notExported.push_back(name);
    }
    std::vector<ListedFunction> listed;
    for (const TableFunction& function : TABLE_FUNCTIONS)
        listed.push_back({function.dll, function.name, function.result, function.args});
    return DescriptorFault(dll, read, notExported, listed.data(), listed.size());
}

bool IsLauncher(const std::string& path) {
    // Opened as data: its resources can be read without any of its code being run.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return false;
    // Zeroed, so that if the string is missing the title is empty and does not match.
    char title[64] = {};
    LoadStringA(module, APP_TITLE_STRING, title, sizeof title);
    FreeLibrary(module);
    return !lstrcmpA(title, LAUNCHER_TITLE);
}

}  // namespace

std::string SystemText(DWORD error) {
    // FormatMessageA allocates the text itself, which is why its address is passed and LocalFree
    // releases it. When the system has no text for the code, the pointer stays null and the number
    // is given, as in "error 5".
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, LANG_USER_DEFAULT, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = text ? text : "error " + std::to_string(error);
    LocalFree(text);
    // System messages end in a line break, which would split the sentence this text is put into.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    return result;
}

FileVersion ReadFileVersion(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (!size)
        return FileVersion();
    std::string block(size, '\0');
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The fixed part points into block, so its numbers are taken out before block goes. Each
    // failure gives an absent version, the same as a file with no version resource.
    if (!GetFileVersionInfoA(path.c_str(), 0, size, &block[0]) ||
        !VerQueryValueA(&block[0], "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof *fixed || fixed->dwSignature != VS_FFI_SIGNATURE)
        return FileVersion();
    return MakeVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

std::vector<CheckLine> CheckFiles(const std::string& folder, const FileVersion& own,
                                  LoadedExtensions* loaded) {
    const WORD machine = sizeof(void*) == 4 ? MACHINE_X86 : MACHINE_X64;
    std::vector<FileFacts> files;
    std::vector<HMODULE> modules;
    for (const InstalledFile& installed : INSTALLED_FILES) {
        FileFacts file;
        file.name = installed.name;
        file.dll = installed.dll;
        const std::string path = folder + "\\" + installed.name;
        const DWORD attributes = GetFileAttributesA(path.c_str());
        // A folder that bears the file's name does not count as the file.
        file.present = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        HMODULE module = nullptr;
        if (file.present) {
            file.head = ReadHead(path);
            const PeHead pe = ReadPeHead(file.head);
            // The same conditions that FileFault tests, so a file skipped here is reported for its
            // kind or width and not as failing to load.
            const bool fits = pe.windowsFile && pe.machine == machine && pe.dll == file.dll;
            if (fits && file.dll) {
                // With this flag the DLL's own dependencies are looked for in its folder first,
                // not in the folder of this program.
                module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
                file.loaded = module != nullptr;
                if (module)
                    file.descriptorFault = DescriptorFaultOf(module, file.name, &file.functions);
                else
                    file.loadError = SystemText(GetLastError());
            } else if (fits) {
                file.isLauncher = IsLauncher(path);
            }
            file.version = ReadFileVersion(path);
        }
        files.push_back(file);
        // Null entries are stored too, so that modules and files keep the same positions.
        modules.push_back(module);
    }
    std::vector<CheckLine> lines = FileLines(files, sizeof(void*) * 8, own);
    // A file whose functions are this release's may be used by the later checks, whatever
    // its version says.
    HMODULE* slots[] = {&loaded->edit, &loaded->lxqshort, &loaded->sysprobe, &loaded->cursorhop};
    // The slots follow the order of the first four entries in INSTALLED_FILES. A handle that is
    // passed on is not freed here and stays loaded for the caller; one with a descriptor fault is
    // released and its slot left as it was.
    for (size_t i = 0; i < 4; ++i) {
        if (modules[i] && files[i].descriptorFault.empty())
            *slots[i] = modules[i];
        else if (modules[i])
            FreeLibrary(modules[i]);
    }
    return lines;
}
