// The check's rules for the installed files: the heads of PE files, versions and which file
// is named for differing, what is wrong with a file itself, and the descriptors against this
// release's lists.
#include <gtest/gtest.h>

#include <cstring>

#include "coursecheck/file_rules.h"
#include "coursecheck/report.h"
#include "coursecheck/tests/lines_text.h"

namespace {

// ---------------------------------------------------------------------------------------
// PE heads

// The head of a PE file as the linker lays it out: MZ, e_lfanew at 0x3C, the signature, the
// file header and the optional header up to its subsystem.
std::string Head(std::uint16_t machine, bool dll, std::uint16_t subsystem, std::uint32_t peAt = 0x80) {
    // The zero fill matters: fields not set below read as zero, and after the early return the
    // head still has its MZ and its offset but no signature.
    std::string head(512, '\0');
    head[0] = 'M';
    head[1] = 'Z';
    // Fields are stored low byte first, so 0x8664 becomes the bytes 64 86.
    auto put16 = [&](size_t at, std::uint32_t value) {
        head[at] = static_cast<char>(value & 0xFF);
        head[at + 1] = static_cast<char>(value >> 8 & 0xFF);
    };
    // The offset is four bytes wide and goes in as two halves: 0x80 gives 0x0080 and 0, while
    // 0xFFFFFFF0 gives 0xFFF0 and 0xFFFF. With the latter, adding a field's distance to the offset
    // in 32 bits would wrap round to a small number.
    put16(0x3C, peAt & 0xFFFF);
    put16(0x3E, peAt >> 16);
    // The furthest byte written below is at peAt + 93. The limit of 412 leaves room for it, as 412
    // + 93 = 505 lies within 512; without this return an offset of 0x1000 would write outside the
    // string.
    if (peAt > head.size() - 100)
        return head;  // a header that points past the head read
    // The length is given because the signature ends in two null bytes, at which a string copy
    // would stop.
    std::memcpy(&head[peAt], "PE\0\0", 4);
    put16(peAt + 4, machine);
    // The characteristics lie 18 bytes into the file header, which follows the 4-byte signature,
    // hence 22. The two values differ only in bit 0x2000, which marks a DLL.
    put16(peAt + 22, dll ? 0x2102 : 0x0102);
    // The optional header starts after the 4-byte signature and the 20-byte file header, hence 24.
    // The subsystem is 68 bytes into it in the 32-bit and the 64-bit layout alike, so one offset
    // serves both machines.
    put16(peAt + 24 + 68, subsystem);
    return head;
}

// A head that is refused must leave the remaining facts at zero or false, so callers never see
// half-read values. The third row moves the header to 0xF0 to prove that the offset is followed
// and not assumed to be 0x80.
TEST(PeHeads, MachineKindAndSubsystemAreRead) {
    const struct {
        std::string head;
        bool windowsFile;
        std::uint16_t machine;
        bool dll;
        std::uint16_t subsystem;
    } cases[] = {
        {Head(0x14C, true, 2), true, 0x14C, true, 2},
        {Head(0x8664, false, 3), true, 0x8664, false, 3},
        {Head(0x14C, false, 2, 0xF0), true, 0x14C, false, 2},
        {"plain text, not a DLL at all........................................", false, 0, false, 0},
        {"", false, 0, false, 0},
        {Head(0x14C, true, 2, 0x1000), false, 0, false, 0},  // the header lies past the head
        {Head(0x14C, true, 2, 0xFFFFFFF0), false, 0, false, 0},
        {std::string("MZ") + std::string(100, '\0'), false, 0, false, 0},  // no signature
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const PeHead pe = ReadPeHead(cases[i].head);
        // The row's index goes into the message because the heads are binary and would tell a
        // reader nothing.
        EXPECT_EQ(cases[i].windowsFile, pe.windowsFile) << "case " << i;
        EXPECT_EQ(cases[i].machine, pe.machine) << "case " << i;
        EXPECT_EQ(cases[i].dll, pe.dll) << "case " << i;
        EXPECT_EQ(cases[i].subsystem, pe.subsystem) << "case " << i;
    }
}

TEST(PeHeads, WordsForMachinesAndGlimpsesOfOtherFiles) {
    EXPECT_EQ("32-bit", MachineWord(0x14C));
    EXPECT_EQ("64-bit", MachineWord(0x8664));
    EXPECT_EQ("for machine type 0xAA64", MachineWord(0xAA64));
    EXPECT_EQ("it is empty", Glimpse(""));
    EXPECT_EQ("it begins \"hello.\"", Glimpse("hello\n"));
    // Glimpse shows at most 24 characters: the 31 given here are cut after the third \"3\".
    EXPECT_EQ("it begins \"012345678901234567890123\"", Glimpse("0123456789012345678901234567890"));
    // Quotes and bytes from 0x80 up become dots, as the line feed does above, so the quoted
    // glimpse stays on one line and its own quotes stay unambiguous.
    EXPECT_EQ("it begins \".x...\"", Glimpse("\"x\"\x80\xff"));
}

// ---------------------------------------------------------------------------------------
// Versions

TEST(Versions, TextAndOrder) {
    // Each 32-bit argument carries two parts, the higher in its upper half: 0x0002000A is 2 and
    // 10, 0x00030007 is 3 and 7. The fourth part is left out of the text when it is zero.
    EXPECT_EQ("1.0.0", VersionText(MakeVersion(0x00010000, 0x00000000)));
    EXPECT_EQ("2.10.3.7", VersionText(MakeVersion(0x0002000A, 0x00030007)));
    EXPECT_EQ("none", VersionText(FileVersion()));
    const FileVersion v090 = MakeVersion(0x00000009, 0), v100 = MakeVersion(0x00010000, 0),
                      v101 = MakeVersion(0x00010000, 0x00010000), v1001 = MakeVersion(0x00010000, 1);
    EXPECT_LT(CompareVersions(v090, v100), 0);
    EXPECT_GT(CompareVersions(v101, v100), 0);
    EXPECT_GT(CompareVersions(v1001, v100), 0);
    EXPECT_LT(CompareVersions(v100, v1001), 0);
    EXPECT_EQ(0, CompareVersions(v100, MakeVersion(0x00010000, 0)));
    // A file without a version sorts before 0.9.0 and equals another without one, so it can be
    // handled as an old file.
    EXPECT_LT(CompareVersions(FileVersion(), v090), 0);
    EXPECT_EQ(0, CompareVersions(FileVersion(), FileVersion()));
}

// Builds the facts of a file with nothing wrong, so that a test can spoil one fact and know that
// the resulting line comes from it.
FileFacts Sound(const char* name, const FileVersion& version) {
    FileFacts file;
    file.name = name;
    // The kind is taken from the name, with case counting, and must be set before the head is
    // built from it two lines on.
    file.dll = std::strstr(name, ".dll") != nullptr;
    file.present = true;
    file.head = Head(0x14C, file.dll, 2);
    file.loaded = true;
    file.functions = 6;
    file.version = version;
    return file;
}

// The order is part of the contract with the tests below, which reach sysprobe.dll as index 2 and
// Vidlaunch.exe as index 4.
std::vector<FileFacts> FiveFiles(const FileVersion& version) {
    return {Sound("edit.dll", version), Sound("lxqshort.dll", version),
            Sound("sysprobe.dll", version), Sound("cursorhop.dll", version),
            Sound("Vidlaunch.exe", version)};
}

const FileVersion V100 = MakeVersion(0x00010000, 0);

// The arguments after the files are the runtime's width in bits and the check's own version. The
// program's line mentions neither loading nor functions, although Sound fills in both.
TEST(FileLines, FiveSoundFilesOfTheChecksVersion) {
    EXPECT_EQ("ok   edit.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   lxqshort.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   sysprobe.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   cursorhop.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   Vidlaunch.exe: 32-bit program, version 1.0.0\n",
              Lines(FileLines(FiveFiles(V100), 32, V100)));
}

// An older version and no version at all get the same advice, to replace that one file. A newer
// one means the check itself may be the stale part, so the advice there covers every file and the
// check.
TEST(FileLines, TheFileOfAnotherVersionIsNamed) {
    const struct {
        FileVersion version;
        const char* line;
    } cases[] = {
        {MakeVersion(0x00000009, 0),
         "FAIL sysprobe.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, but version "
         "0.9.0, not 1.0.0: left from an earlier installation; copy sysprobe.dll from the archive "
         "of version 1.0.0\n"},
        {FileVersion(),
         "FAIL sysprobe.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, but version "
         "none, not 1.0.0: left from an earlier installation; copy sysprobe.dll from the archive "
         "of version 1.0.0\n"},
        {MakeVersion(0x00010002, 0),
         "FAIL sysprobe.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, but version "
         "1.2.0, newer than this check (1.0.0): install every file, and run the coursecheck.exe, "
         "of one archive\n"},
    };
    for (const auto& c : cases) {
        auto files = FiveFiles(V100);
        files[2].version = c.version;
        const auto lines = FileLines(files, 32, V100);
        // The count is asserted, not just expected, because the lines are indexed next.
        ASSERT_EQ(5u, lines.size());
        EXPECT_EQ(c.line, LineText(lines[2]) + "\n");
        // One file that differs must not turn the verdict of the four that match.
        for (size_t i : {0, 1, 3, 4})
            EXPECT_EQ(Verdict::Ok, lines[i].verdict) << LineText(lines[i]);
    }
}

TEST(FileLines, WhenTheFilesAgreeButTheCheckDoesNotTheCheckIsNamed) {
    const FileVersion v110 = MakeVersion(0x00010001, 0);
    const auto lines = FileLines(FiveFiles(v110), 32, V100);
    // Five lines for the files and a sixth for the check, added because the files agree on 1.1.0
    // among themselves. Blaming each file would send the user to replace five good ones.
    ASSERT_EQ(6u, lines.size());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Verdict::Ok, lines[i].verdict) << LineText(lines[i]);
    EXPECT_EQ("FAIL coursecheck.exe: version 1.0.0, but the files are version 1.1.0: run the "
              "coursecheck.exe of the archive the files came from",
              LineText(lines[5]));
}

TEST(FileLines, WhatIsWrongWithAFileItselfComesFirst) {
    // The file is taken by value, so each row spoils its own copy. The lambdas capture nothing,
    // which lets them convert to the plain function pointer.
    auto withFault = [](FileFacts file, void (*spoil)(FileFacts&)) {
        spoil(file);
        return file;
    };
    const struct {
        FileFacts file;
        int width;
        const char* line;
    } cases[] = {
        {withFault(Sound("cursorhop.dll", V100), [](FileFacts& f) { f.present = false; }), 32,
         "FAIL cursorhop.dll: missing: copy it from the archive, with the other files of the same "
         "version"},
        {withFault(Sound("cursorhop.dll", V100), [](FileFacts& f) { f.head = "hello"; }), 32,
         "FAIL cursorhop.dll: not a Windows DLL (it begins \"hello\"): copy it again from the "
         "archive"},
        {withFault(Sound("edit.dll", V100), [](FileFacts& f) { f.head = Head(0x8664, true, 2); }), 32,
         "FAIL edit.dll: a 64-bit file, where the runtime needs a 32-bit DLL: copy it again from "
         "the archive"},
        {withFault(Sound("edit.dll", V100), [](FileFacts& f) { f.head = Head(0x14C, true, 2); }), 64,
         "FAIL edit.dll: a 32-bit file, where the runtime needs a 64-bit DLL: copy it again from "
         "the archive"},
        {withFault(Sound("lxqshort.dll", V100), [](FileFacts& f) { f.head = Head(0x14C, false, 2); }), 32,
         "FAIL lxqshort.dll: a program, not a DLL: copy it again from the archive"},
        {withFault(Sound("Vidlaunch.exe", V100), [](FileFacts& f) { f.head = Head(0x14C, true, 2); }), 32,
         "FAIL Vidlaunch.exe: a DLL, not a program: copy it again from the archive"},
        {withFault(Sound("edit.dll", V100),
                   [](FileFacts& f) { f.loaded = false; f.loadError = "Access is denied."; }), 32,
         "FAIL edit.dll: does not load (Access is denied.): copy it again from the archive"},
        {withFault(Sound("edit.dll", V100),
                   [](FileFacts& f) { f.descriptorFault = "its list has 3 functions, where this release has 22"; }),
         32,
         "FAIL edit.dll: the runtime would not find its functions: its list has 3 functions, where "
         "this release has 22: copy it again from the archive"},
        {withFault(Sound("Vidlaunch.exe", V100), [](FileFacts& f) { f.isLauncher = false; }), 32,
         "FAIL Vidlaunch.exe: another program under this name: copy it again from the archive"},
    };
    for (const auto& c : cases) {
        // A file that fails here is not judged by its version (it carries 0.9.0 besides).
        FileFacts file = c.file;
        // Here 9 is 0x00000009, that is 0.9.0. Were the version judged as well, the expected texts
        // would not match, since none of them mentions it.
        file.version = MakeVersion(9, 0);
        const auto lines = FileLines({file}, c.width, V100);
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(c.line, LineText(lines[0]));
    }
}

TEST(FileLines, AFailingFileDoesNotMakeTheCheckTheOddOne) {
    // Four files of 1.1.0 that fail for themselves and one sound file of 1.0.0: no line for
    // the check, nothing said of the sound file.
    auto files = FiveFiles(MakeVersion(0x00010001, 0));
    // The missing files keep 1.1.0 in their facts, so counting versions without regard to faults
    // would find four against one and wrongly name the check.
    for (size_t i = 0; i < 4; ++i)
        files[i].present = false;
    files[4].version = V100;
    const auto lines = FileLines(files, 32, V100);
    // A sixth line would be the one about coursecheck.exe.
    ASSERT_EQ(5u, lines.size()) << Lines(lines);
    EXPECT_EQ(Verdict::Ok, lines[4].verdict);
}

// ---------------------------------------------------------------------------------------
// Descriptors against this release's lists

const ListedFunction TABLE[] = {
    {"sysprobe.dll", "Sysprobe", 'L', ""},
    {"sysprobe.dll", "isPackaged", 'L', "U"},
    {"cursorhop.dll", "MoveMouse", 'L', "II"},
};

// The argument string has one letter for each argument and is empty for a function that takes
// none.
FunctionDescriptor Read(const char* name, char result, const char* args) {
    FunctionDescriptor function;
    function.name = name;
    function.result = result;
    function.args = args;
    return function;
}

TEST(Descriptors, ReadAsListedOrTheFirstDifferenceNamed) {
    // An empty fault means the list matches. The rows show that the DLL's name is compared without
    // case, that positions count from 1, and that an empty argument string is printed as V.
    const struct {
        const char* dll;
        std::vector<FunctionDescriptor> read;
        std::vector<std::string> notExported;
        const char* fault;
    } cases[] = {
        {"sysprobe.dll", {Read("Sysprobe", 'L', ""), Read("isPackaged", 'L', "U")}, {}, ""},
        {"SYSPROBE.DLL", {Read("Sysprobe", 'L', ""), Read("isPackaged", 'L', "U")}, {}, ""},
        {"cursorhop.dll", {Read("MoveMouse", 'L', "II")}, {}, ""},
        {"sysprobe.dll", {Read("Sysprobe", 'L', "")}, {},
         "its list has 1 functions, where this release has 2"},
        {"sysprobe.dll", {Read("Sysprobe", 'L', ""), Read("isPackaged", 'L', "U"), Read("x", 'V', "")},
         {}, "its list has 3 functions, where this release has 2"},
        {"sysprobe.dll", {Read("isPackaged", 'L', "U"), Read("Sysprobe", 'L', "")}, {},
         "function 1 of its list is isPackaged, where this release has Sysprobe"},
        {"sysprobe.dll", {Read("Sysprobe", 'L', ""), Read("isPackaged", 'I', "U")}, {},
         "isPackaged is described as I U, where this release has L U"},
        {"sysprobe.dll", {Read("Sysprobe", 'L', "I"), Read("isPackaged", 'L', "U")}, {},
         "Sysprobe is described as L I, where this release has L V"},
        {"sysprobe.dll", {Read("Sysprobe", 'L', ""), Read("isPackaged", 'L', "U")},
         {"Sysprobe", "isPackaged"}, "it lists but does not export Sysprobe, isPackaged"},
        {"edit.dll", {Read("Sysprobe", 'L', "")}, {}, "its list has 1 functions, where this release has 0"},
    };
    for (const auto& c : cases) {
        // The 3 is the number of entries in TABLE and must change with it. Only entries of the
        // named DLL count, so edit.dll, which has none, is expected to list 0 functions.
        EXPECT_EQ(c.fault, DescriptorFault(c.dll, c.read, c.notExported, TABLE, 3)) << c.dll;
    }
}

}  // namespace
