// The passage checker: what an author is told of a passage file, and where.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/passage_check.h"
#include "host/tests/warning_lines.h"

namespace {

// One entry as "|1 3-15 1:4 covers" (the kind's marker, its number, lo-hi, its place in the
// file, the characters), or "|2 never" for an entry the walk left unset.
std::vector<std::string> Entries(const PassageCheck& check) {
    std::vector<std::string> out;
    for (int kind = 0; kind < kSpotKinds; ++kind) {
        for (const CheckedEntry& e : check.entries[kind]) {
            std::string s = std::string(1, kMarkers[kind]) + std::to_string(e.number);
            if (!e.recorded) {
                out.push_back(s + " never");
                continue;
            }
            s += " " + std::to_string(e.spot.lo) + "-" +
                 (kind == ArrowKind ? std::string(1, static_cast<char>(e.spot.hi))
                                    : std::to_string(e.spot.hi));
            s += " " + std::to_string(e.place.line) + ":" + std::to_string(e.place.column) + " " +
                 e.covers;
            out.push_back(s);
        }
    }
    return out;
}

const char kNoAnswer[] =
    "1:1: the passage has no answer spot: the examinee can choose nothing (mark one with '|' "
    "before and after its words)";

TEST(PassageCheck, TextEntriesAndWarnings) {
    const struct {
        std::string file;
        std::string shown;
        std::vector<std::string> entries;
        std::vector<std::string> warnings;
    } cases[] = {
        // The two examples of the markup's description.
        {"We |saw ]##] birds|. ^6They {ran{ }far} [away[.\n",
         "We saw ## birds. They ran far away.\r\n",
         {"|1 3-15 1:4 saw ## birds", "]1 7-8 1:9 ##", "{1 22-24 1:29 ran", "}1 26-28 1:35 far",
          "[1 30-33 1:41 away", "^1 17-6 1:22 T"},
         {}},
        {"ab|cd|ef|g", "abcdefg", {"|1 2-4 1:3 cd"},
         {"1:9: odd number of '|' (3): this last one is dropped and marks nothing"}},
        // Line ends as CR LF and as LF give the same text and the same places; Ctrl-Z ends it.
        {"one\r\ntwo |three|\r\n", "one\r\ntwo three\r\n", {"|1 9-14 2:5 three"}, {}},
        {"one\ntwo |three|\n", "one\r\ntwo three\r\n", {"|1 9-14 2:5 three"}, {}},
        {"|a|\x1A|b|", "a", {"|1 0-1 1:1 a"}, {}},
        // A "^" takes the marker after it as its code: that kind records fewer stretches.
        {"|a| ^|b|c", "a bc", {"|1 0-1 1:1 a", "|2 never", "^1 2-| 1:5 b"},
         {"1:5: '^' takes the marker '|' after it as its arrow code: that '|' marks nothing, and "
          "answer spots record 1 of their 2 entries (entry 2 never set)",
          "1:8: '|' opens answer spot 2, which is never closed"}},
        {"|a|\n^]x]y]z]", "a\r\nxyz",
         {"|1 0-1 1:1 a", "]1 4-4 2:4 y", "]2 never", "^1 3-] 2:1 x"},
         {"2:1: '^' takes the marker ']' after it as its arrow code: that ']' marks nothing, and "
          "insertion boxes record 1 of their 2 entries (entry 2 never set)",
          "2:8: ']' opens insertion box 2, which is never closed"}},
        {"|a|b^", "ab", {"|1 0-1 1:1 a", "^1 never"},
         {"1:5: '^' at the end of the passage is dropped"}},
        {"|a| ^8b", "a b", {"|1 0-1 1:1 a", "^1 2-8 1:5 b"},
         {"1:5: arrow code '8' draws no arrow (6: black arrow, 7: yellow arrow), and the '8' "
          "goes with the '^': \"^8b\" shows as \"b\""}},
        // A "^" meant as a caret takes a letter of the text along: the author is told which.
        {"|a| ^the end", "a he end", {"|1 0-1 1:1 a", "^1 2-t 1:5 h"},
         {"1:5: arrow code 't' draws no arrow (6: black arrow, 7: yellow arrow), and the 't' goes "
          "with the '^': \"^the\" shows as \"he\""}},
        {"|a| ^! b", "a  b", {"|1 0-1 1:1 a", "^1 2-! 1:5  "},
         {"1:5: arrow code '!' draws no arrow (6: black arrow, 7: yellow arrow), and the '!' goes "
          "with the '^'"}},
        // A stray bar pairs every later bar the wrong way: the spots then run over line ends,
        // and the first of them starts at the stray bar.
        {"One | bar.\n|a| and\n|b| end.\n", "One  bar.\r\na and\r\nb end.\r\n",
         {"|1 4-11 1:5  bar.\r\n", "|2 12-18 2:3  and\r\n"},
         {"1:5: answer spot 1 runs over a line break, from here to 2:1: is a '|' missing, or one "
          "too many, before it?",
          "2:3: answer spot 2 runs over a line break, from here to 3:1: is a '|' missing, or one "
          "too many, before it?",
          "3:3: odd number of '|' (5): this last one is dropped and marks nothing"}},
        // At a line's end it takes the CR of the box's CR LF, and the LF stays alone.
        {"|a| ^\nb", "a \nb", {"|1 0-1 1:1 a", "^1 2-\r 1:5 \n"},
         {"1:5: '^' at the end of a line takes the line break's CR as its code: it draws no "
          "arrow, and the line break is left half"}},
        {"|a| ||", "a ", {"|1 0-1 1:1 a", "|2 2-2 1:5 "},
         {"1:5: answer spot 2 is empty: it can be chosen but is never drawn as chosen"}},
        // Inside the answer, and right behind it (a click there chooses it too).
        {"|a^6b| c", "ab c", {"|1 0-2 1:1 ab", "^1 1-6 1:3 b"},
         {"1:3: arrow mark 1 lies in answer spot 1: hidden while that answer is chosen"}},
        {"|ab|^7 c", "ab c", {"|1 0-2 1:1 ab", "^1 2-7 1:5  "},
         {"1:5: arrow mark 1 lies in answer spot 1: hidden while that answer is chosen"}},
        {"|ab| ^7c", "ab c", {"|1 0-2 1:1 ab", "^1 3-7 1:6 c"}, {}},
        {"no markup\n", "no markup\r\n", {}, {kNoAnswer}},
        {"", "", {}, {kNoAnswer}},
        // Warnings come in file order, the missing answer first.
        {"x]a]]\n^", "xa\r\n",
         {"]1 1-1 1:2 a", "^1 never"},
         {kNoAnswer, "1:5: odd number of ']' (3): this last one is dropped and marks nothing",
          "2:1: '^' at the end of the passage is dropped"}},
    };
    for (const auto& c : cases) {
        const PassageCheck check = CheckPassage(c.file);
        EXPECT_EQ(c.shown, check.shown) << c.file;
        EXPECT_EQ(c.entries, Entries(check)) << c.file;
        EXPECT_EQ(c.warnings, WarningLines(check.warnings)) << c.file;
    }
}

TEST(PassageCheck, ReportShowsTextAndOneTablePerKind) {
    const PassageCheck check = CheckPassage("Pick |one|\nor |two|.^6!\n");
    EXPECT_EQ(
        "The box shows (the file's lines, which the box wraps at its width; \"file\" below is "
        "a line:column in the file):\n"
        "Pick one\n"
        "or two.!\n"
        "\n"
        "answer spots ('|' before and after): 2\n"
        "    #     lo    hi      file  covers\n"
        "    1      5     8       1:6  \"one\"\n"
        "    2     13    16       2:4  \"two\"\n"
        "\n"
        "insertion boxes (']' before and after): 0\n"
        "\n"
        "underlined stretches ('{' before and after): 0\n"
        "\n"
        "bold stretches ('}' before and after): 0\n"
        "\n"
        "shaded stretches ('[' before and after): 0\n"
        "\n"
        "arrow marks ('^' and a code): 1\n"
        "    #     at  code      file  on\n"
        "    1     17     6      2:10  \"!\"\n",
        FormatPassageReport(check));
    EXPECT_EQ("p.txt:2:9: warning: arrow mark 1 lies in answer spot 2: hidden while that answer "
              "is chosen\n",
              FormatPassageWarnings("p.txt", CheckPassage("Pick |one|\nor |two|^6.\n")));
}

// The checker's preview chooses an answer and shows a key: numbers the passage does not have
// choose nothing, and the author is told so with the file.
TEST(PassageCheck, ChoicesThePassageDoesNotHave) {
    const std::string passage = "|one| ]box] |two|";  // 2 answer spots, 1 insertion box
    const struct {
        long answer, key;
        const char* warnings;
    } cases[] = {
        {0, 0, ""},
        {2, 2, ""},
        {1, 1, ""},
        {3, 0, "p.txt: warning: --answer 3: the passage has 2 answer spots, so no answer is chosen\n"},
        {-1, 0,
         "p.txt: warning: --answer -1: the passage has 2 answer spots, so no answer is chosen\n"},
        {0, 3,
         "p.txt: warning: --key 3: the passage has 2 answer spots and 1 insertion box, so nothing "
         "turns yellow but the '^7' arrows\n"},
    };
    for (const auto& c : cases) {
        PassageCheck check = CheckPassage(passage);
        CheckChoices(&check, c.answer, c.key);
        EXPECT_EQ(c.warnings, FormatPassageWarnings("p.txt", check)) << c.answer << " " << c.key;
    }
    PassageCheck boxOnly = CheckPassage("]a] ]b] |c|");
    CheckChoices(&boxOnly, 0, 2);  // box 2 turns yellow though answer 2 does not exist
    EXPECT_TRUE(boxOnly.warnings.empty());
}

TEST(PassageCheck, SummaryLine) {
    EXPECT_EQ("p.txt: 2 answer spots, 1 insertion box, 0 underlined stretches, 0 bold stretches, "
              "0 shaded stretches, 1 arrow mark; no warnings\n",
              FormatPassageSummary("p.txt", CheckPassage("|a| ]b] |c| ^6d")));
    EXPECT_EQ("q.txt: 0 answer spots, 0 insertion boxes, 0 underlined stretches, 0 bold "
              "stretches, 0 shaded stretches, 0 arrow marks; 1 warning\n",
              FormatPassageSummary("q.txt", CheckPassage("plain")));
}

TEST(PassageCheck, FileExitCodes) {
    const std::string folder = ::testing::TempDir();
    const struct {
        const char* name;
        const char* content;  // null: no such file
        int code;
    } cases[] = {
        {"clean.txt", "|a| b", 0},
        {"warned.txt", "a b", 1},
        {"missing.txt", nullptr, 2},
    };
    for (const auto& c : cases) {
        const std::string path = folder + "/passage_check_" + c.name;
        std::remove(path.c_str());
        if (c.content) {
            FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_TRUE(f);
            std::fputs(c.content, f);
            std::fclose(f);
        }
        std::string report, warnings, error;
        EXPECT_EQ(c.code, CheckPassageFile(path, &report, &warnings, &error)) << c.name;
        EXPECT_EQ(c.code == 2, !error.empty()) << c.name;
        EXPECT_EQ(c.code == 1, !warnings.empty()) << c.name;
        EXPECT_EQ(c.code == 2, report.empty()) << c.name;
        std::remove(path.c_str());
    }
}

// The guide for authors shows the checker's report on sample passages of examples/: each block
// "$ coursehost.exe --passage FILE" must still be what the checker prints for that sample.
TEST(PassageCheck, GuideShowsWhatTheSamplesGive) {
    std::ifstream guide(GUIDE_PATH);
    ASSERT_TRUE(guide) << GUIDE_PATH;
    const std::string prompt = "$ coursehost.exe --passage ";
    int blocks = 0;
    std::string line;
    while (std::getline(guide, line)) {
        if (line.compare(0, prompt.size(), prompt) != 0)
            continue;
        const std::string file = line.substr(prompt.size());
        std::string shown;
        while (std::getline(guide, line) && line != "```")
            shown += line + "\n";
        std::string report, warnings, error;
        CheckPassageFile(std::string(SOURCE_DIR) + "/" + file, &report, &warnings, &error);
        EXPECT_EQ("", error) << file;
        // The summary and the warnings name the file as the author gave it.
        std::string printed = report + warnings;
        const std::string prefix = std::string(SOURCE_DIR) + "/";
        for (size_t at; (at = printed.find(prefix)) != std::string::npos;)
            printed.erase(at, prefix.size());
        EXPECT_EQ(printed, shown) << file;
        ++blocks;
    }
    EXPECT_GE(blocks, 2);
}

// Where a place of the file is in the box's text: a marker's place is the next character the
// box keeps, a line end's the box's CR.
TEST(PassageCheck, PlacesInTheBoxText) {
    const std::string file = "a |bc| d\r\ne^6f";  // the box shows "a bc d\r\nef"
    const PassageCheck check = CheckPassage(file);
    ASSERT_EQ("a bc d\r\nef", check.shown);
    const struct {
        int line, column, shown;
    } cases[] = {{1, 1, 0}, {1, 3, 2}, {1, 4, 2}, {1, 6, 4}, {1, 8, 5}, {1, 9, 6},
                 {2, 1, 8},  {2, 2, 9}, {2, 4, 9}, {2, 5, 10}, {3, 1, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, ShownAt(check, file, SourcePlace{c.line, c.column}))
            << c.line << ":" << c.column;
}

}  // namespace
