// Line ends are line breaks: the checker's warning for a passage wrapped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/passage_check.h"
#include "host/passage_lines.h"
#include "host/tests/warning_lines.h"

namespace {

const std::string kWarned = "this line ends in mid-sentence, as do";

std::string CrLf(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::vector<std::string> Warnings(const std::string& file, const BoxLayout& layout = {}) {
    PassageCheck check = CheckPassage(file);
    CheckLineEnds(&check, file, layout);
    return WarningLines(check.warnings, kWarned.size());
}

TEST(PassageLines, HandWrappedPassageIsWarnedOnce) {
    // Wrapped at 90 columns, as a text editor does: each line is longer than the box is wide,
    // so the box wraps it and then breaks its second row short.
    const std::string wrapped =
        "In the 1930s the |black blizzards| rolled over the southern plains, and the farmers who\n"
        "had ploughed up the grass saw their fields blow away. Many of them packed what they had\n"
        "and left for California, where work was said to be plentiful, and found that it was\n"
        "not.\n";
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> warnings;
    } cases[] = {
        {"wrapped at 90", wrapped, {"1:88: " + kWarned}},
        {"after a heading, with CR LF", "The Dust Bowl\r\n\r\n" + CrLf(wrapped),
         {"3:88: " + kWarned}},
        // One paragraph a line: the box wraps each at its width.
        {"a paragraph a line",
         "In the 1930s the |black blizzards| rolled over the southern plains, and the farmers "
         "who had ploughed up the grass saw their fields blow away.\n\nMany of them packed what "
         "they had and left for California.\n",
         {}},
        // Short lines that end sentences (a list, a poem) are meant as they are.
        {"sentences", "The |first| line.\nThe second one.\nA third?\nA fourth!\nThe end.\n", {}},
        // Two cut lines are not yet a passage wrapped by hand.
        {"two", "A |short| line\nthat goes on\nand ends.\nHere.\n", {}},
        // Half of them cut: not most.
        {"half", "|One| cut\nhere. Two.\nThree cut\nthere.\nFour cut\nhere.\nFive.\n", {}},
        // In file order among the other warnings.
        {"most", "|One| cut\nhere and\nthere and\nwhere. Fin\nal |.\n",
         {"1:10: " + kWarned, "5:4: odd number of '|' (3): this last one "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.warnings, Warnings(c.file)) << c.name;
}

// Whether the next word would have fit: Arial's widths at a cell of 16 pixels (2288 units of
// 2048 an em), in a box of 400 pixels with 377 for the text. A line of k words "M" is
// k * 1706 + (k - 1) * 569 units and the next word " M" 2275 more: with 22 words 346 + 15
// pixels, room to spare (the line is cut short); with 24 words 377 + 15, full.
TEST(PassageLines, OnlyLinesCutShortOfTheBoxWidth) {
    auto passage = [](int words) {
        std::string line = "M";
        for (int i = 1; i < words; ++i)
            line += " M";
        std::string text = "|a| ";
        for (int i = 0; i < 5; ++i)
            text += line + "\n";
        return text;
    };
    EXPECT_EQ(377, TextWidth(BoxLayout{}));
    EXPECT_EQ(1u, Warnings(passage(22)).size());
    EXPECT_EQ(0u, Warnings(passage(24)).size());
    // At 12 pixels the 24 words leave room (283 + 11 pixels).
    EXPECT_EQ(1u, Warnings(passage(24), BoxLayout{400, "Arial", 12}).size());
    // Courier New's characters are all 1229 units: 22 words are 43 characters, 369 pixels,
    // and " M" 17 more.
    EXPECT_EQ(0u, Warnings(passage(22), BoxLayout{400, "Courier New", 16}).size());
}

TEST(PassageLines, ArialWidths) {
    // At an em of 2048 pixels a character is as wide as its advance in design units.
    const BoxLayout em2048{400, "Arial", -2048};
    const struct {
        const char* text;
        long pixels;
    } cases[] = {{"M", 1706}, {"W", 1933}, {"i", 455}, {" ", 569}, {"a", 1139}, {"1", 1139},
                 {"T", 1251}, {"|", 532}, {"Mi", 2161}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.pixels, TextPixels(c.text, em2048)) << c.text;
    EXPECT_EQ(1229 * 3, TextPixels("iMW", BoxLayout{400, "Courier New", -2048}));
}

}  // namespace
