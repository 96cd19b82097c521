// The launcher's command-line split and its choice of display mode.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "vidlaunch/launch_rules.h"

namespace {

TEST(ChildCommandLine, IsWhatFollowsTheLaunchersProgramName) {
    const struct { const char* line; const char* child; } cases[] = {
        {"Vidlaunch.exe coursehost.exe demo.course", "coursehost.exe demo.course"},
        {"\"C:\\Course Files\\Vidlaunch.exe\" coursehost.exe demo.course", "coursehost.exe demo.course"},
        // The child's own quotes, blanks and case are passed on untouched.
        {"Vidlaunch.exe \"C:\\My Course\\host.exe\"  /x  \"a b\" ", "\"C:\\My Course\\host.exe\"  /x  \"a b\" "},
        // Every code from 1 to 32 separates, not only the blank.
        {"Vidlaunch.exe\t\x01\x1f child.exe", "child.exe"},
        {"Vidlaunch.exe\x01" "child.exe", "child.exe"},
        // The quoted name ends at its closing quote even with no blank behind it.
        {"\"Vidlaunch.exe\"child.exe x", "child.exe x"},
        // Codes above 127 belong to the name.
        {"C:\\Kurs\xe9\xa0Vid.exe child.exe", "child.exe"},
        {"\"\xa0Vid.exe\" child.exe", "child.exe"},
        // Nothing for the child.
        {"Vidlaunch.exe", ""},
        {"Vidlaunch.exe    \t ", ""},
        {"\"Vidlaunch.exe\"", ""},
        {"\"Vidlaunch.exe", ""},  // unclosed quote: the whole line is the name
        {"\"Vid launch.exe child.exe", ""},
        {"", ""},
        {"   child.exe", "child.exe"},  // an empty program name
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.child, ChildCommandLine(c.line)) << c.line;
    EXPECT_STREQ("", ChildCommandLine(nullptr));
}

TEST(ChildCommandLine, PointsIntoTheGivenLine) {
    const char line[] = "Vidlaunch.exe child.exe";
    EXPECT_EQ(line + 14, ChildCommandLine(line));
    const char bare[] = "Vidlaunch.exe  ";
    EXPECT_EQ(bare + 15, ChildCommandLine(bare));
}

TEST(ChildProgramName, IsTheFirstTokenAsTheSystemReadsIt) {
    const struct { const char* line; const char* name; } cases[] = {
        {"myruntme.exe demo.course", "myruntme.exe"},
        {"\"C:\\Course Files\\run time.exe\" /play \"a b\"", "C:\\Course Files\\run time.exe"},
        // Unquoted, a path with blanks ends at the first: the system tries that name first.
        {"C:\\Course Files\\run.exe x", "C:\\Course"},
        {"host.exe\tx", "host.exe"},
        {"host.exe", "host.exe"},
        {"\"unclosed name.exe", "unclosed name.exe"},
        {"\"\" x", ""},
        {"", ""},
        {"\xe9t\xe9.exe x", "\xe9t\xe9.exe"},
    };
    for (const auto& c : cases) {
        char name[64];
        ChildProgramName(c.line, name, sizeof name);
        EXPECT_STREQ(c.name, name) << c.line;
    }
    char shortName[5] = "zzzz";
    ChildProgramName("myruntme.exe x", shortName, sizeof shortName);
    EXPECT_STREQ("myru", shortName);
    ChildProgramName(nullptr, shortName, sizeof shortName);
    EXPECT_STREQ("", shortName);
    char untouched = 'z';
    ChildProgramName("x.exe", &untouched, 0);
    EXPECT_EQ('z', untouched);
}

// A list of enumerated modes and the ones the system refuses when asked with a test.
struct ModeList {
    explicit ModeList(std::vector<ModeShape> modes, std::vector<bool> refused = {})
        : modes(std::move(modes)), refused(std::move(refused)) {}

    std::vector<ModeShape> modes;
    std::vector<bool> refused;  // by mode number; missing means accepted
    std::vector<unsigned> read, asked;

    long Find(std::int32_t launchBits) {
        unsigned last = 0;
        return FindSwitchMode(
            launchBits,
            [&](std::uint32_t number, ModeShape* shape) {
                read.push_back(number);
                if (number >= modes.size())
                    return false;
                *shape = modes[number];
                last = number;
                return true;
            },
            [&] {
                asked.push_back(last);
                return !(last < refused.size() && refused[last]);
            });
    }
};

TEST(FindSwitchMode, TakesTheFirstAcceptedModeOf640By480AtTheLaunchDepth) {
    ModeList list({{800, 600, 16}, {640, 480, 32}, {640, 400, 16}, {480, 640, 16},
                   {640, 480, 16}, {640, 480, 16}, {1024, 768, 16}});
    EXPECT_EQ(4, list.Find(16));
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 3, 4}), list.read);  // later modes never read
    EXPECT_EQ((std::vector<unsigned>{4}), list.asked);             // only targets are tested
}

TEST(FindSwitchMode, PassesOverModesTheSystemRefuses) {
    ModeList list({{640, 480, 8}, {640, 480, 8}, {640, 480, 8}}, {true, true});
    EXPECT_EQ(2, list.Find(8));
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2}), list.asked);
}

TEST(FindSwitchMode, FindsNoneWithoutAnAcceptedTargetAtTheLaunchDepth) {
    const struct { std::vector<ModeShape> modes; std::vector<bool> refused; std::int32_t bits; const char* what; } cases[] = {
        {{}, {}, 32, "no modes at all"},
        {{{640, 480, 16}, {640, 480, 8}, {1024, 768, 32}}, {}, 32, "640x480 only at other depths"},
        {{{640, 480, 32}}, {true}, 32, "refused by the system"},
        {{{640, 480, 32}}, {}, 0, "depth unmeasured"},
    };
    for (const auto& c : cases) {
        ModeList list(c.modes, c.refused);
        EXPECT_EQ(-1, list.Find(c.bits)) << c.what;
        EXPECT_EQ(c.modes.size() + 1, list.read.size()) << c.what;  // read to the end
    }
}

}  // namespace
