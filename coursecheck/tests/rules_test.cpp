// The check's window-free rules: its lines and tally, the page, the command line, the heads of
// PE files, versions and which file is named for differing, the descriptors against this
// release's lists, and the display, font, sound and companion lines.
#include <gtest/gtest.h>

#include <cstring>

#include "coursecheck/command_line.h"
#include "coursecheck/display_rules.h"
#include "coursecheck/file_rules.h"
#include "coursecheck/machine_rules.h"
#include "coursecheck/report.h"

namespace {

CheckLine Line(Verdict verdict, const char* subject, const char* text) {
    CheckLine line;
    line.verdict = verdict;
    line.subject = subject;
    line.text = text;
    return line;
}

// ---------------------------------------------------------------------------------------
// Lines, tally, exit status, page

TEST(Report, EachLineStartsWithItsVerdictInFiveColumns) {
    EXPECT_EQ("ok   edit.dll: fine", LineText(Line(Verdict::Ok, "edit.dll", "fine")));
    EXPECT_EQ("WARN sound: none", LineText(Line(Verdict::Warn, "sound", "none")));
    EXPECT_EQ("FAIL Arial: missing", LineText(Line(Verdict::Fail, "Arial", "missing")));
}

TEST(Report, TheTallyAndTheExitStatusCountEveryVerdict) {
    const struct {
        std::vector<Verdict> verdicts;
        const char* summary;
        int status;
    } cases[] = {
        {{}, "coursecheck: 0 passed, 0 warnings, 0 failed", 0},
        {{Verdict::Ok, Verdict::Ok, Verdict::Warn}, "coursecheck: 2 passed, 1 warnings, 0 failed", 0},
        {{Verdict::Fail, Verdict::Ok, Verdict::Warn, Verdict::Fail},
         "coursecheck: 1 passed, 1 warnings, 2 failed", 1},
    };
    for (const auto& c : cases) {
        std::vector<CheckLine> lines;
        for (Verdict verdict : c.verdicts)
            lines.push_back(Line(verdict, "x", "y"));
        EXPECT_EQ(c.summary, SummaryText(Count(lines)));
        EXPECT_EQ(c.status, ExitStatus(Count(lines))) << c.summary;
    }
}

TEST(Report, ThePageHoldsEveryLineEscapedAndTheTally) {
    PageHeading heading{"ROOM-7 <A>", "C:\\Course & Co", "1.0.0"};
    const std::string page =
        HtmlPage(heading, {Line(Verdict::Ok, "edit.dll", "loads"),
                           Line(Verdict::Fail, "Arial", "Windows shows \"X\" <instead>")});
    for (const char* part :
         {"<title>coursecheck: ROOM-7 &lt;A&gt;</title>", "C:\\Course &amp; Co",
          "<tr class=\"ok\"><td>ok</td><td>edit.dll</td><td>loads</td></tr>",
          "<tr class=\"fail\"><td>FAIL</td><td>Arial</td><td>Windows shows &quot;X&quot; "
          "&lt;instead&gt;</td></tr>",
          "coursecheck: 1 passed, 0 warnings, 1 failed"}) {
        EXPECT_NE(std::string::npos, page.find(part)) << "missing: " << part << "\npage:\n" << page;
    }
    for (const char* absent : {"<script", "http:", "https:", "src="})
        EXPECT_EQ(std::string::npos, page.find(absent)) << absent;
}

// ---------------------------------------------------------------------------------------
// Command line

TEST(CommandLine, UsableArguments) {
    const struct {
        std::vector<std::string> arguments;
        const char* folder;
        const char* html;
        bool help;
    } cases[] = {
        {{}, "", "", false},
        {{"C:\\Course"}, "C:\\Course", "", false},
        {{"--html", "ROOM-7.html"}, "", "ROOM-7.html", false},
        {{"D:\\Course Files", "--html", "r.html"}, "D:\\Course Files", "r.html", false},
        {{"--html", "r.html", "D:\\C"}, "D:\\C", "r.html", false},
        {{"--help"}, "", "", true},
        {{"/?"}, "", "", true},
        {{"\\\\server\\course"}, "\\\\server\\course", "", false},
    };
    for (const auto& c : cases) {
        CheckOptions options;
        EXPECT_EQ("", ReadCheckArguments(c.arguments, &options)) << c.folder;
        EXPECT_EQ(c.folder, options.folder);
        EXPECT_EQ(c.html, options.htmlPath);
        EXPECT_EQ(c.help, options.help);
    }
}

TEST(CommandLine, MisuseIsNamed) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--html"}, "--html needs the name of the page to write"},
        {{"--html", ""}, "--html needs the name of the page to write"},
        {{"--html", "a", "--html", "b"}, "--html is given twice"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"-x"}, "unknown option -x"},
        {{"/s"}, "unknown option /s"},
        {{"C:\\Course", "Files"},
         "one folder only (C:\\Course, then Files); quote a folder whose name has blanks"},
        {{""}, "an empty argument"},
    };
    for (const auto& c : cases) {
        CheckOptions options;
        EXPECT_EQ(c.error, ReadCheckArguments(c.arguments, &options));
    }
}

// ---------------------------------------------------------------------------------------
// PE heads

// The head of a PE file as the linker lays it out: MZ, e_lfanew at 0x3C, the signature, the
// file header and the optional header up to its subsystem.
std::string Head(std::uint16_t machine, bool dll, std::uint16_t subsystem, std::uint32_t peAt = 0x80) {
    std::string head(512, '\0');
    head[0] = 'M';
    head[1] = 'Z';
    auto put16 = [&](size_t at, std::uint32_t value) {
        head[at] = static_cast<char>(value & 0xFF);
        head[at + 1] = static_cast<char>(value >> 8 & 0xFF);
    };
    put16(0x3C, peAt & 0xFFFF);
    put16(0x3E, peAt >> 16);
    if (peAt > head.size() - 100)
        return head;  // a header that points past the head read
    std::memcpy(&head[peAt], "PE\0\0", 4);
    put16(peAt + 4, machine);
    put16(peAt + 22, dll ? 0x2102 : 0x0102);
    put16(peAt + 24 + 68, subsystem);
    return head;
}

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
    EXPECT_EQ("it begins \"012345678901234567890123\"", Glimpse("0123456789012345678901234567890"));
    EXPECT_EQ("it begins \".x...\"", Glimpse("\"x\"\x80\xff"));
}

// ---------------------------------------------------------------------------------------
// Versions

TEST(Versions, TextAndOrder) {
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
    EXPECT_LT(CompareVersions(FileVersion(), v090), 0);
    EXPECT_EQ(0, CompareVersions(FileVersion(), FileVersion()));
}

FileFacts Sound(const char* name, const FileVersion& version) {
    FileFacts file;
    file.name = name;
    file.dll = std::strstr(name, ".dll") != nullptr;
    file.present = true;
    file.head = Head(0x14C, file.dll, 2);
    file.loaded = true;
    file.functions = 6;
    file.version = version;
    return file;
}

std::vector<FileFacts> FiveFiles(const FileVersion& version) {
    return {Sound("edit.dll", version), Sound("lxqshort.dll", version),
            Sound("sysprobe.dll", version), Sound("cursorhop.dll", version),
            Sound("Vidlaunch.exe", version)};
}

std::string Lines(const std::vector<CheckLine>& lines) {
    std::string text;
    for (const CheckLine& line : lines)
        text += LineText(line) + "\n";
    return text;
}

const FileVersion V100 = MakeVersion(0x00010000, 0);

TEST(FileLines, FiveSoundFilesOfTheChecksVersion) {
    EXPECT_EQ("ok   edit.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   lxqshort.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   sysprobe.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   cursorhop.dll: 32-bit DLL, loads, 6 functions as the runtime reads them, version 1.0.0\n"
              "ok   Vidlaunch.exe: 32-bit program, version 1.0.0\n",
              Lines(FileLines(FiveFiles(V100), 32, V100)));
}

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
        ASSERT_EQ(5u, lines.size());
        EXPECT_EQ(c.line, LineText(lines[2]) + "\n");
        for (size_t i : {0, 1, 3, 4})
            EXPECT_EQ(Verdict::Ok, lines[i].verdict) << LineText(lines[i]);
    }
}

TEST(FileLines, WhenTheFilesAgreeButTheCheckDoesNotTheCheckIsNamed) {
    const FileVersion v110 = MakeVersion(0x00010001, 0);
    const auto lines = FileLines(FiveFiles(v110), 32, V100);
    ASSERT_EQ(6u, lines.size());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Verdict::Ok, lines[i].verdict) << LineText(lines[i]);
    EXPECT_EQ("FAIL coursecheck.exe: version 1.0.0, but the files are version 1.1.0: run the "
              "coursecheck.exe of the archive the files came from",
              LineText(lines[5]));
}

TEST(FileLines, WhatIsWrongWithAFileItselfComesFirst) {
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
    for (size_t i = 0; i < 4; ++i)
        files[i].present = false;
    files[4].version = V100;
    const auto lines = FileLines(files, 32, V100);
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

FunctionDescriptor Read(const char* name, char result, const char* args) {
    FunctionDescriptor function;
    function.name = name;
    function.result = result;
    function.args = args;
    return function;
}

TEST(Descriptors, ReadAsListedOrTheFirstDifferenceNamed) {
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
        EXPECT_EQ(c.fault, DescriptorFault(c.dll, c.read, c.notExported, TABLE, 3)) << c.dll;
    }
}

// ---------------------------------------------------------------------------------------
// Display

DisplayFacts Screen(int width, int height, int bits) {
    DisplayFacts facts;
    facts.width = width;
    facts.height = height;
    facts.bitsPerPixel = bits;
    facts.mainDisplay = "\\\\.\\DISPLAY1";
    return facts;
}

TEST(DisplayLines, AScreenThatCanBeSwitched) {
    DisplayFacts facts = Screen(1024, 768, 32);
    facts.refreshRate = 60;
    facts.switchMode = 5;
    EXPECT_EQ("ok   display: 1024 by 768 at 32 bits per pixel, 60 Hz\n"
              "ok   640 by 480: the display can be set to 640 by 480 at 32 bits per pixel "
              "(tested, not set): Vidlaunch will switch to it and back\n"
              "ok   displays: one\n"
              "ok   colour depth: 32 bits per pixel\n"
              "ok   colour scheme: not a contrast scheme (window #FFFFFF, text #000000)\n",
              Lines(DisplayLines(facts)));
}

TEST(DisplayLines, TheSwitchLineSaysWhatTheLauncherWillDo) {
    const struct {
        DisplayFacts facts;
        int refused;
        std::vector<int> otherDepths;
        const char* line;
    } cases[] = {
        {Screen(640, 480, 16), 0, {},
         "ok   640 by 480: the screen is 640 by 480 already: Vidlaunch leaves the display as it is"},
        {Screen(1280, 1024, 32), 0, {},
         "FAIL 640 by 480: no 640 by 480 mode at 32 bits per pixel: Vidlaunch will show \"Could "
         "not switch display mode!\" (title \"Vidlaunch Windows Application\") and the course will "
         "run at 1280 by 1024. Install the display adapter's own driver (a standard driver often "
         "offers no 640 by 480)"},
        {Screen(1280, 1024, 32), 2, {16},
         "FAIL 640 by 480: no 640 by 480 mode at 32 bits per pixel that the display accepts (2 "
         "listed, refused when tested): Vidlaunch will show \"Could not switch display mode!\" "
         "(title \"Vidlaunch Windows Application\") and the course will run at 1280 by 1024. The "
         "display has 640 by 480 at 16 bits per pixel: set that colour depth in the display "
         "settings, or install the display adapter's own driver"},
        {Screen(800, 600, 24), 0, {8, 16, 32},
         "FAIL 640 by 480: no 640 by 480 mode at 24 bits per pixel: Vidlaunch will show \"Could "
         "not switch display mode!\" (title \"Vidlaunch Windows Application\") and the course will "
         "run at 800 by 600. The display has 640 by 480 at 8, 16 or 32 bits per pixel: set that "
         "colour depth in the display settings, or install the display adapter's own driver"},
    };
    for (const auto& c : cases) {
        DisplayFacts facts = c.facts;
        facts.refusedModes = c.refused;
        facts.otherDepthsWith640 = c.otherDepths;
        EXPECT_EQ(c.line, LineText(DisplayLines(facts)[1]));
    }
}

TEST(DisplayLines, SeveralDisplaysAndFewColoursAreWarnedOf) {
    DisplayFacts facts = Screen(1024, 768, 8);
    facts.switchMode = 0;
    facts.displays = 2;
    facts.mainLeft = 0;
    facts.mainTop = 0;
    const auto lines = DisplayLines(facts);
    EXPECT_EQ("WARN displays: 2 displays: Vidlaunch switches only the main one (\\\\.\\DISPLAY1, "
              "with its top left corner at 0, 0). The course runtime's window must be on that "
              "display; move it there once, or disconnect the others for the exam",
              LineText(lines[2]));
    EXPECT_EQ(Verdict::Warn, lines[3].verdict);
    EXPECT_EQ(0u, lines[3].text.find("8 bits per pixel (256 colours): ")) << lines[3].text;
    EXPECT_EQ("ok   colour depth: 16 bits per pixel: colours are rounded a little, everything shows",
              LineText(DisplayLines(Screen(1024, 768, 16))[3]));
    EXPECT_EQ("ok   colour depth: 24 bits per pixel", LineText(DisplayLines(Screen(1024, 768, 24))[3]));
}

TEST(DisplayLines, AContrastSchemeIsNamedBySettingOrByLightTextOnADarkWindow) {
    const struct {
        bool setting;
        const char* name;
        std::uint32_t window, text;
        bool contrast;
    } cases[] = {
        {false, "", 0xFFFFFF, 0x000000, false},
        {false, "", 0xF0F0F0, 0x202020, false},
        {true, "High Contrast White", 0xFFFFFF, 0x000000, true},
        {false, "", 0x000000, 0xFFFFFF, true},  // white on black
        {false, "", 0x000000, 0xFFFF00, true},  // yellow on black
        {false, "", 0x000000, 0x00FF00, true},  // green on black
        {false, "", 0x000080, 0x000000, false},  // dark, but no light text
    };
    for (const auto& c : cases) {
        DisplayFacts facts = Screen(1024, 768, 32);
        facts.contrastSetting = c.setting;
        facts.contrastName = c.name;
        facts.windowColour = c.window;
        facts.windowTextColour = c.text;
        EXPECT_EQ(c.contrast, ContrastSchemeInForce(facts)) << std::hex << c.window << " " << c.text;
        const CheckLine line = DisplayLines(facts)[4];
        EXPECT_EQ(Verdict::Ok, line.verdict);
        EXPECT_EQ(c.contrast, line.text.find("a contrast scheme is in force") == 0) << line.text;
    }
    DisplayFacts named = Screen(1024, 768, 32);
    named.contrastSetting = true;
    named.contrastName = "High Contrast Black";
    named.windowColour = 0;
    named.windowTextColour = 0xFFFFFF;
    EXPECT_EQ("ok   colour scheme: a contrast scheme is in force (High Contrast Black), window "
              "#000000, text #FFFFFF: the text boxes follow it; the shading, the key answer's "
              "yellow and the blue box keep their own light colours with black text",
              LineText(DisplayLines(named)[4]));
}

// ---------------------------------------------------------------------------------------
// Fonts, sound, companions

TEST(FaceLines, ATrueTypeFaceOfItsOwnNameOrTheFaceShownInstead) {
    const struct {
        FaceFacts facts;
        const char* line;
    } cases[] = {
        {{"Arial", true, true, "Arial"}, "ok   Arial: TrueType"},
        {{"Arial", false, false, "Liberation Sans"},
         "FAIL Arial: not installed: Windows shows Liberation Sans in its place, so passages wrap "
         "and take clicks where the course's author did not see them. Install Arial (it comes "
         "with Windows; copy its .ttf files into the Fonts folder)"},
        {{"Times New Roman", true, true, "Tinos"},
         "FAIL Times New Roman: listed, but Windows shows Tinos in its place, so passages wrap "
         "and take clicks where the course's author did not see them. Install Times New Roman "
         "(it comes with Windows; copy its .ttf files into the Fonts folder)"},
        {{"Courier New", true, false, "Courier New"},
         "FAIL Courier New: installed, but not as TrueType: a screen font of that name is used, "
         "which does not scale to every size a course asks for. Install the TrueType Courier New"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, LineText(FaceLine(c.facts)));
}

TEST(SoundLines, NoDeviceIsAWarning) {
    EXPECT_EQ("ok   sound: 1 wave output device (as sysprobe.dll tells the course)",
              LineText(SoundLine(1, true)));
    EXPECT_EQ("ok   sound: 3 wave output devices", LineText(SoundLine(3, false)));
    EXPECT_EQ("WARN sound: no wave output device (as sysprobe.dll tells the course): the course's "
              "audio will not play. Connect speakers or headphones, install the sound driver, and "
              "run the check again",
              LineText(SoundLine(0, true)));
}

TEST(CompanionLines, WhereTheCompanionIsIsOnlyInformation) {
    const struct {
        CompanionFacts facts;
        const char* line;
    } cases[] = {
        {{"LOGBOOK.DLL", "C:\\Course\\LOGBOOK.DLL", "C:\\Course\\LOGBOOK.DLL", " "},
         "ok   LOGBOOK.DLL: in the runtime's folder (C:\\Course\\LOGBOOK.DLL); it comes with the "
         "course, and lxqshort.dll tells the course where the runtime loaded it from (not loaded "
         "by this check: a blank here)"},
        {{"LEXIQ.DLL", "", "C:\\Windows\\LEXIQ.DLL", ""},
         "ok   LEXIQ.DLL: not in the runtime's folder; the system finds C:\\Windows\\LEXIQ.DLL; it "
         "comes with the course, and lxqshort.dll tells the course where the runtime loaded it "
         "from"},
        {{"LEXIQ.DLL", "", "", " "},
         "ok   LEXIQ.DLL: not in the runtime's folder nor where the system looks for DLLs; it comes "
         "with the course, and lxqshort.dll tells the course where the runtime loaded it from (not "
         "loaded by this check: a blank here)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, LineText(CompanionLine(c.facts)));
}

}  // namespace
