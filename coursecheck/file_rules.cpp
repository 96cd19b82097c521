/*
 * Judges installed files from facts already gathered, touching no file itself. The small readers
 * decode a PE head and version numbers from raw values, and DescriptorFault compares a DLL's
 * functions with the release's table. FileLines brings these together in two passes: it first sets
 * aside the files with a fault of their own, then compares the versions of the sound ones with
 * each other and with the check's. Faults travel as text, and an empty string means that none was
 * found.
 */
#include "coursecheck/file_rules.h"

#include <cstring>

// CheckFiles pairs the first four entries by position with its module handles, so the DLLs must
// keep this order and stay ahead of the program.
const InstalledFile INSTALLED_FILES[5] = {
    {"edit.dll", true},     {"lxqshort.dll", true},   {"sysprobe.dll", true},
    {"cursorhop.dll", true}, {"Vidlaunch.exe", false},
};

namespace {

// Little-endian: the bytes 4C 01 give 0x14C. The casts keep bytes above 0x7F from turning
// negative. Nothing here checks the range, so the caller must know that at + 1 lies inside the
// string.
std::uint32_t Read16(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t Read32(const std::string& bytes, size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

// Ignores case for the ASCII letters only, independent of locale. Equal lengths are established
// first, so the loop cannot run past the end of a.
bool SameName(const char* a, const std::string& b) {
    if (std::strlen(a) != b.size())
        return false;
    for (size_t i = 0; i < b.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// An empty argument list is shown as V, so that a fault message never has a gap where the letters
// belong.
std::string Letters(const std::string& args) {
    return args.empty() ? "V" : args;
}

}  // namespace

PeHead ReadPeHead(const std::string& head) {
    PeHead pe;
    // 0x40 bytes are the least that hold the four-byte offset at 0x3C.
    if (head.size() < 0x40 || head[0] != 'M' || head[1] != 'Z')
        return pe;
    // The offset comes from the file and may be anything. It is compared with the size before the
    // subtraction, which would otherwise wrap round to a huge number. The 24 + 70 bytes end just
    // after the two-byte subsystem field at 24 + 68, so the reads below stay in range.
    const std::uint32_t at = Read32(head, 0x3C);
    // The signature, the file header (20 bytes) and the optional header up to its subsystem.
    if (at > head.size() || head.size() - at < 24 + 70 || head.compare(at, 4, std::string("PE\0\0", 4)))
        return pe;
    pe.windowsFile = true;
    pe.machine = static_cast<std::uint16_t>(Read16(head, at + 4));
    // The characteristics are the last field of the file header, 4 + 18 bytes in; 0x2000 is the
    // flag that marks a DLL.
    pe.dll = (Read16(head, at + 22) & 0x2000) != 0;
    // The subsystem lies at the same offset in the 32-bit and 64-bit optional headers, so one read
    // serves both.
    pe.subsystem = static_cast<std::uint16_t>(Read16(head, at + 24 + 68));
    return pe;
}

std::string MachineWord(std::uint16_t machine) {
    if (machine == MACHINE_X86)
        return "32-bit";
    if (machine == MACHINE_X64)
        return "64-bit";
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Four digits with leading zeros kept: 0x1C4 is shown as 0x01C4.
    for (int shift = 12; shift >= 0; shift -= 4)
        hex += digits[machine >> shift & 0xF];
    return "for machine type 0x" + hex;
}

std::string Glimpse(const std::string& head) {
    if (head.empty())
        return "it is empty";
    std::string shown;
    for (size_t i = 0; i < head.size() && i < 24; ++i) {
        const unsigned char c = static_cast<unsigned char>(head[i]);
        // A double quote becomes a dot too, since it would seem to end the quoted text.
        shown += c >= 32 && c < 127 && c != '"' ? static_cast<char>(c) : '.';
    }
    return "it begins \"" + shown + "\"";
}

FileVersion MakeVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant) {
    FileVersion version;
    version.present = true;
    // Each 32-bit value carries two numbers, the higher in its upper half: 0x00010002 gives 1 and
    // 2.
    version.part[0] = static_cast<std::uint16_t>(mostSignificant >> 16);
    version.part[1] = static_cast<std::uint16_t>(mostSignificant & 0xFFFF);
    version.part[2] = static_cast<std::uint16_t>(leastSignificant >> 16);
    version.part[3] = static_cast<std::uint16_t>(leastSignificant & 0xFFFF);
    return version;
}

std::string VersionText(const FileVersion& version) {
    if (!version.present)
        return "none";
    std::string text = std::to_string(version.part[0]) + "." + std::to_string(version.part[1]) +
                       "." + std::to_string(version.part[2]);
    if (version.part[3])
        text += "." + std::to_string(version.part[3]);
    return text;
}

int CompareVersions(const FileVersion& a, const FileVersion& b) {
    // When just one is present it is the newer, even if its numbers are all 0. Two absent versions
    // go on to the loop and come out equal.
    if (a.present != b.present)
        return a.present ? 1 : -1;
    // The first part that differs decides, compared as a number: 1.2.0 is older than 1.10.0.
    for (int i = 0; i < 4; ++i) {
        if (a.part[i] != b.part[i])
            return a.part[i] < b.part[i] ? -1 : 1;
    }
    return 0;
}

std::string DescriptorFault(const std::string& dll, const std::vector<FunctionDescriptor>& read,
                            const std::vector<std::string>& notExported,
                            const ListedFunction* table, size_t tableSize) {
    // Keeps the table's order, because the comparison below goes by position and not by name.
    std::vector<const ListedFunction*> listed;
    for (size_t i = 0; i < tableSize; ++i) {
        if (SameName(table[i].dll, dll))
            listed.push_back(&table[i]);
    }
    // Stops at the shorter list, so a difference within it is named before the bare count is
    // reported. If the table has A, B, C and the DLL has A, C, the answer is that function 2 is C
    // where B belongs.
    for (size_t i = 0; i < read.size() && i < listed.size(); ++i) {
        const FunctionDescriptor& function = read[i];
        if (function.name != listed[i]->name)
            return "function " + std::to_string(i + 1) + " of its list is " + function.name +
                   ", where this release has " + listed[i]->name;
        if (function.result != listed[i]->result || function.args != listed[i]->args)
            return function.name + " is described as " + function.result + " " +
                   Letters(function.args) + ", where this release has " + listed[i]->result +
                   " " + Letters(listed[i]->args);
    }
    if (read.size() != listed.size())
        return "its list has " + std::to_string(read.size()) + " functions, where this release has " +
               std::to_string(listed.size());
    // Reached only when names, types and count all agree, so missing exports are the last thing
    // that can be wrong.
    if (!notExported.empty()) {
        std::string names;
        for (const std::string& name : notExported)
            names += (names.empty() ? "" : ", ") + name;
        return "it lists but does not export " + names;
    }
    return "";
}

namespace {

const char AGAIN[] = "copy it again from the archive";

// What is wrong with the file itself, before its version: "" when nothing.
std::string FileFault(const FileFacts& file, int width) {
    // The tests run from the most basic to the most specific and the first fault wins, as the
    // later facts mean something only when the earlier ones hold: a DLL of the wrong width is
    // never loaded, so its unset loaded flag must not be what gets reported.
    const std::string kind = file.dll ? "DLL" : "program";
    if (!file.present)
        return "missing: copy it from the archive, with the other files of the same version";
    const PeHead pe = ReadPeHead(file.head);
    if (!pe.windowsFile)
        return "not a Windows " + kind + " (" + Glimpse(file.head) + "): " + AGAIN;
    const std::uint16_t machine = width == 32 ? MACHINE_X86 : MACHINE_X64;
    if (pe.machine != machine)
        return "a " + MachineWord(pe.machine) + " file, where the runtime needs a " +
               MachineWord(machine) + " " + kind + ": " + AGAIN;
    if (pe.dll != file.dll)
        return std::string(pe.dll ? "a DLL" : "a program") + ", not a " + kind + ": " + AGAIN;
    if (file.dll && !file.loaded)
        return "does not load (" + file.loadError + "): " + AGAIN;
    if (file.dll && !file.descriptorFault.empty())
        return "the runtime would not find its functions: " + file.descriptorFault + ": " + AGAIN;
    if (!file.dll && !file.isLauncher)
        return "another program under this name: " + std::string(AGAIN);
    return "";
}

std::string Described(const FileFacts& file, int width) {
    if (!file.dll)
        return std::to_string(width) + "-bit program";
    return std::to_string(width) + "-bit DLL, loads, " + std::to_string(file.functions) +
           " functions as the runtime reads them";
}

}  // namespace

std::vector<CheckLine> FileLines(const std::vector<FileFacts>& files, int width,
                                 const FileVersion& own) {
    std::vector<CheckLine> lines(files.size());
    // Positions of the files without a fault; only their versions are compared, so a damaged file
    // cannot sway the verdict on the others.
    std::vector<size_t> sound;
    for (size_t i = 0; i < files.size(); ++i) {
        lines[i].subject = files[i].name;
        const std::string fault = FileFault(files[i], width);
        if (fault.empty()) {
            sound.push_back(i);
        } else {
            lines[i].verdict = Verdict::Fail;
            lines[i].text = fault;
        }
    }
    // The files agree with each other but not with the check: the check is the odd one.
    bool checkIsOdd = sound.size() >= 2;
    for (size_t i : sound) {
        // One match with the check, or one file unlike the first sound one, settles it as false.
        // With a check of 1.1.0, two files of 1.0.0 make the check odd; one of 1.0.0 and one of
        // 1.1.0 leave the older file at fault.
        checkIsOdd = checkIsOdd && CompareVersions(files[i].version, own) != 0 &&
                     CompareVersions(files[i].version, files[sound[0]].version) == 0;
    }
    for (size_t i : sound) {
        const FileFacts& file = files[i];
        const std::string version = VersionText(file.version);
        lines[i].text = Described(file, width) + ", version " + version;
        const int order = CompareVersions(file.version, own);
        // When the check is the odd one the files keep their plain lines, and the single failure
        // is added after them.
        if (order == 0 || checkIsOdd)
            continue;
        lines[i].verdict = Verdict::Fail;
        // A file without a version lands here as well, since absent compares as oldest; its
        // version is then shown as "none".
        if (order < 0)
            lines[i].text = Described(file, width) + ", but version " + version + ", not " +
                            VersionText(own) + ": left from an earlier installation; copy " +
                            file.name + " from the archive of version " + VersionText(own);
        else
            lines[i].text = Described(file, width) + ", but version " + version +
                            ", newer than this check (" + VersionText(own) +
                            "): install every file, and run the coursecheck.exe, of one archive";
    }
    if (checkIsOdd) {
        CheckLine line;
        line.verdict = Verdict::Fail;
        line.subject = "coursecheck.exe";
        line.text = "version " + VersionText(own) + ", but the files are version " +
                    VersionText(files[sound[0]].version) +
                    ": run the coursecheck.exe of the archive the files came from";
        lines.push_back(line);
    }
    return lines;
}
