// The check's window-free rules: its lines and tally, the page, the command line, and the
// display, font, sound and companion lines (the files' rules: file_rules_test.cpp).
#include <gtest/gtest.h>

#include <cstring>

#include "coursecheck/command_line.h"
#include "coursecheck/display_rules.h"
#include "coursecheck/file_rules.h"
#include "coursecheck/machine_rules.h"
#include "coursecheck/report.h"
#include "coursecheck/tests/lines_text.h"

namespace {

// Lets the report tests set up lines directly, without running a rule to get them.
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
    // The verdict's word is padded to five columns, so \"ok\" is followed by three blanks and
    // \"WARN\" by one, and the subjects line up below each other.
    EXPECT_EQ("ok   edit.dll: fine", LineText(Line(Verdict::Ok, "edit.dll", "fine")));
    EXPECT_EQ("WARN sound: none", LineText(Line(Verdict::Warn, "sound", "none")));
    EXPECT_EQ("FAIL Arial: missing", LineText(Line(Verdict::Fail, "Arial", "missing")));
}

// Only failures change the exit status: a warning leaves it at 0, and two failures still give 1,
// so it is a flag and not a count. A check with no lines at all passes.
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
        // The summary keeps its plural whatever the number, as in \"1 warnings\", which spares a
        // script that reads it a second form.
        EXPECT_EQ(c.summary, SummaryText(Count(lines)));
        EXPECT_EQ(c.status, ExitStatus(Count(lines))) << c.summary;
    }
}

TEST(Report, ThePageHoldsEveryLineEscapedAndTheTally) {
    // The heading has characters that mean something in HTML, since names of computers and folders
    // reach the page as well as the texts of the lines.
    PageHeading heading{"ROOM-7 <A>", "C:\\Course & Co", "1.0.0"};
    const std::string page =
        HtmlPage(heading, {Line(Verdict::Ok, "edit.dll", "loads"),
                           Line(Verdict::Fail, "Arial", "Windows shows \"X\" <instead>")});
    // The parts are looked for one by one, so the layout around them may change. A table row must
    // match whole, though: its class is the verdict in small letters, while its cell shows the
    // word as printed.
    for (const char* part :
         {"<title>coursecheck: ROOM-7 &lt;A&gt;</title>", "C:\\Course &amp; Co",
          "<tr class=\"ok\"><td>ok</td><td>edit.dll</td><td>loads</td></tr>",
          "<tr class=\"fail\"><td>FAIL</td><td>Arial</td><td>Windows shows &quot;X&quot; "
          "&lt;instead&gt;</td></tr>",
          "coursecheck: 1 passed, 0 warnings, 1 failed"}) {
        EXPECT_NE(std::string::npos, page.find(part)) << "missing: " << part << "\npage:\n" << page;
    }
    // The page has to stand on its own when it is carried to another computer, so it may neither
    // run a script nor fetch anything.
    for (const char* absent : {"<script", "http:", "https:", "src="})
        EXPECT_EQ(std::string::npos, page.find(absent)) << absent;
}

// ---------------------------------------------------------------------------------------
// Command line

TEST(CommandLine, UsableArguments) {
    // The folder may come before or after the option and its value. A path that starts with two
    // backslashes is a folder, while a leading slash marks an option, as in \"/?\".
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
        // The options are made anew for each row because the function fills them through the
        // pointer; a page name left from one row would spoil the next.
        CheckOptions options;
        // An empty string returned means that the arguments were understood; otherwise it is the
        // message to show.
        EXPECT_EQ("", ReadCheckArguments(c.arguments, &options)) << c.folder;
        EXPECT_EQ(c.folder, options.folder);
        EXPECT_EQ(c.html, options.htmlPath);
        EXPECT_EQ(c.help, options.help);
    }
}

// A missing page name and an empty one get the same message. The two-folder row is what an
// unquoted C:\\Course Files turns into, as the command line splits at the blank, so the message
// speaks of quoting.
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
        // Only the message is compared; what the options hold after an error is not promised.
        EXPECT_EQ(c.error, ReadCheckArguments(c.arguments, &options));
    }
}
// ---------------------------------------------------------------------------------------
// Display

DisplayFacts Screen(int width, int height, int bits) {
    // Facts not set here keep their defaults, and the tests rely on them: one display, black text
    // on a white window, no contrast setting and no mode found for 640 by 480.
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
    // Setting a mode is what turns the second line to ok. Left at its default, the same screen
    // would get the failure of the next test.
    facts.switchMode = 5;
    // The order of the five lines is fixed, and the tests below pick lines by index: 1 for the
    // switch, 2 for the displays, 3 for the depth and 4 for the colour scheme.
    EXPECT_EQ("ok   display: 1024 by 768 at 32 bits per pixel, 60 Hz\n"
              "ok   640 by 480: the display can be set to 640 by 480 at 32 bits per pixel "
              "(tested, not set): Vidlaunch will switch to it and back\n"
              "ok   displays: one\n"
              "ok   colour depth: 32 bits per pixel\n"
              "ok   colour scheme: not a contrast scheme (window #FFFFFF, text #000000)\n",
              Lines(DisplayLines(facts)));
}

TEST(DisplayLines, TheSwitchLineSaysWhatTheLauncherWillDo) {
    // A screen already at 640 by 480 passes even though no mode was found, since there is nothing
    // to switch. Otherwise the advice depends on the other depths: with none it is the driver
    // alone, with some it is to set one of them, listed as \"8, 16 or 32\".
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
        // The row is const, so its facts are copied before the refused modes and other depths are
        // added.
        DisplayFacts facts = c.facts;
        facts.refusedModes = c.refused;
        facts.otherDepthsWith640 = c.otherDepths;
        EXPECT_EQ(c.line, LineText(DisplayLines(facts)[1]));
    }
}

TEST(DisplayLines, SeveralDisplaysAndFewColoursAreWarnedOf) {
    // Eight bits give 2 to the power of 8, or 256 colours, the number the depth line has to name.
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
    // A find that returns 0 means the text begins so; the advice after the colon may be reworded
    // without breaking the test.
    EXPECT_EQ(0u, lines[3].text.find("8 bits per pixel (256 colours): ")) << lines[3].text;
    // At 16 bits the line passes but adds a remark, and from 24 bits up it gives the depth alone.
    EXPECT_EQ("ok   colour depth: 16 bits per pixel: colours are rounded a little, everything shows",
              LineText(DisplayLines(Screen(1024, 768, 16))[3]));
    EXPECT_EQ("ok   colour depth: 24 bits per pixel", LineText(DisplayLines(Screen(1024, 768, 24))[3]));
}

TEST(DisplayLines, AContrastSchemeIsNamedBySettingOrByLightTextOnADarkWindow) {
    // The setting is enough by itself, as the black on white row shows. Without it both halves are
    // needed, a dark window and light text, so dark text on 0x000080 does not count.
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
        // The predicate and the printed line are checked against the same expectation, so the two
        // cannot drift apart.
        EXPECT_EQ(c.contrast, ContrastSchemeInForce(facts)) << std::hex << c.window << " " << c.text;
        const CheckLine line = DisplayLines(facts)[4];
        // A contrast scheme is reported for information and never lowers the verdict.
        EXPECT_EQ(Verdict::Ok, line.verdict);
        EXPECT_EQ(c.contrast, line.text.find("a contrast scheme is in force") == 0) << line.text;
    }
    // This is the one case whose whole line is compared, with the scheme's name in brackets. The
    // window colour 0 must come out padded to six digits, as #000000.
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
    // After the name come whether the face is listed, whether it is TrueType, and the face Windows
    // really shows. The third row needs that last fact: Times New Roman is listed as TrueType, yet
    // Tinos appears in its place, so it fails.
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
    // The flag says whether the count is the one sysprobe.dll gives the course, and it only adds
    // the words in brackets. One device is written in the singular.
    EXPECT_EQ("ok   sound: 1 wave output device (as sysprobe.dll tells the course)",
              LineText(SoundLine(1, true)));
    EXPECT_EQ("ok   sound: 3 wave output devices", LineText(SoundLine(3, false)));
    // No device is a warning and not a failure, so a computer without sound still ends with exit
    // status 0 if nothing else fails.
    EXPECT_EQ("WARN sound: no wave output device (as sysprobe.dll tells the course): the course's "
              "audio will not play. Connect speakers or headphones, install the sound driver, and "
              "run the check again",
              LineText(SoundLine(0, true)));
}

TEST(CompanionLines, WhereTheCompanionIsIsOnlyInformation) {
    // After the name come the path in the runtime's folder, the path the system finds, and the
    // answer lxqshort.dll gave. The first path wins when both are set. A blank as the answer adds
    // the note in brackets, and an empty answer adds nothing.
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
    // Even a companion found nowhere stays ok, because it comes with the course and not with the
    // files this check judges.
    for (const auto& c : cases)
        EXPECT_EQ(c.line, LineText(CompanionLine(c.facts)));
}

}  // namespace
