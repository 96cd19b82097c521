// The colour schemes of the runtime stand-in as an author names them: on the passage command's
// line (--colours) and in a script (scheme "NAME", boxcolours TEXT, GROUND).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/colour_schemes.h"
#include "host/passage_options.h"
#include "host/script.h"

namespace {

TEST(ColourSchemes, TheFourByNameWithTheirWindowColours) {
    const struct {
        const char* name;
        // True for a scheme that leaves the colours as they are; the zeros in its row are filler
        // and are not compared.
        bool keeps;
        // Blue is the high byte and red the low one, so yellow, which is red and green, is
        // 0x00FFFF.
        std::uint32_t window, text;  // 0x00BBGGRR
    } rows[] = {
        {"default", true, 0, 0},
        {"black-on-white", false, 0xFFFFFF, 0x000000},
        {"white-on-black", false, 0x000000, 0xFFFFFF},
        {"yellow-on-black", false, 0x000000, 0x00FFFF},
    };
    for (const auto& row : rows) {
        const ColourScheme* scheme = FindColourScheme(row.name);
        ASSERT_NE(nullptr, scheme) << row.name;
        EXPECT_EQ(row.keeps, scheme->keepsColours) << row.name;
        if (!row.keeps) {
            EXPECT_EQ(row.window, scheme->window) << row.name;
            EXPECT_EQ(row.text, scheme->windowText) << row.name;
        }
    }
    // Names must match exactly: another case, spaces for hyphens and an empty name all find
    // nothing.
    for (const char* name : {"", "White-on-black", "high contrast", "white on black"})
        EXPECT_EQ(nullptr, FindColourScheme(name)) << name;
    EXPECT_EQ("no colour scheme \"purple\" (the schemes: default, black-on-white, white-on-black, "
              "yellow-on-black)",
              UnknownColourScheme("purple"));
}

// The pointers lead into the strings of `words`, so that vector must stay alive and unchanged
// while argv is in use. No null pointer is added at the end; the parser has to go by the count.
std::vector<char*> Arguments(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    return argv;
}

TEST(ColourSchemes, ThePassageCommandTakesASchemeByName) {
    std::vector<std::string> words = {"coursehost", "--passage", "a.txt", "--colours",
                                      "white-on-black", "--answer", "1"};
    std::vector<char*> argv = Arguments(words);
    PreviewOptions options;
    std::string error;
    ASSERT_TRUE(ParsePreviewOptions(static_cast<int>(argv.size()), argv.data(), &options, &error))
        << error;
    EXPECT_EQ("white-on-black", options.colours);
    // Size and font were not on the command line, so the description shows their defaults along
    // with the answer and scheme that were.
    EXPECT_EQ("400 by 200 pixels, Arial 16, answer 1 chosen, colour scheme white-on-black",
              DescribeOptions(options));

    words = {"coursehost", "--passage", "a.txt", "--colours", "purple"};
    // Giving `words` new contents leaves the old pointers dangling, so argv is built afresh.
    argv = Arguments(words);
    PreviewOptions refused;
    EXPECT_FALSE(ParsePreviewOptions(static_cast<int>(argv.size()), argv.data(), &refused, &error));
    // The option's name is put before the same text that UnknownColourScheme gives, list of
    // schemes included.
    EXPECT_EQ("bad value for --colours: no colour scheme \"purple\" (the schemes: default, "
              "black-on-white, white-on-black, yellow-on-black)",
              error);
}

TEST(ColourSchemes, ScriptStatements) {
    const ParsedScript good = ParseScript(
        "scheme \"white-on-black\"\nboxcolours 0x000080, 0xFFFFE0\nboxcolours default\n");
    // The message after << is evaluated only when the check fails, so errors[0] is not touched on
    // an empty list.
    ASSERT_TRUE(good.errors.empty()) << good.errors[0].message;
    ASSERT_EQ(3u, good.statements.size());
    EXPECT_EQ(Command::Scheme, good.statements[0].command);
    EXPECT_EQ("white-on-black", good.statements[0].args[0].text);
    EXPECT_EQ(Command::BoxColours, good.statements[1].command);
    EXPECT_EQ(2u, good.statements[1].args.size());
    EXPECT_EQ(0x000080, good.statements[1].args[0].number);
    EXPECT_EQ(0xFFFFE0, good.statements[1].args[1].number);
    // `default` is kept as the statement's mode word and not as an argument, which is how
    // ScriptServices::Perform tells the two forms apart.
    EXPECT_EQ("default", good.statements[2].word);
    EXPECT_TRUE(good.statements[2].args.empty());

    // The first row lacks a colour, the second gives an argument to a form that has none, the
    // third leaves out the name. The wording is compared whole, with its advice on what to write.
    const struct {
        const char* line;
        const char* message;
    } bad[] = {
        {"boxcolours 0x000080", "boxcolours takes 2 arguments, found 1; write boxcolours TEXT, "
                                "GROUND (or boxcolours default)"},
        {"boxcolours default 1", "boxcolours default takes no arguments, found 1"},
        {"scheme", "scheme takes 1 argument, found 0; write scheme \"white-on-black\""},
    };
    for (const auto& row : bad) {
        const ParsedScript parsed = ParseScript(std::string(row.line) + "\n");
        // One faulty line must give exactly one error, with no follow-up errors from the same
        // line.
        ASSERT_EQ(1u, parsed.errors.size()) << row.line;
        EXPECT_EQ(row.message, parsed.errors[0].message) << row.line;
    }
}

}  // namespace
