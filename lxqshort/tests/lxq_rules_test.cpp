/*
 * Checks the text rules on plain buffers, without loading the DLL. Most tests run a table of
 * inputs, each with the exact text or size expected. Output buffers are mostly filled with 'x'
 * first, or sized to the stated minimum, so that a missing terminator or a wrong length shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lxqshort/lxq_rules.h"

TEST(LxqRules, CommandLineArgumentsSkipTheProgramNameAndTurnBackslashes) {
    const struct { const char* commandLine; const char* arguments; } cases[] = {
        {"C:\\RUN\\HOST.EXE  /p D:\\LESSON\\A.PKG", "/p D:~LESSON~A.PKG"},  // two blanks
        {"HOST.EXE", ""},                                                    // no blank at all
        {"HOST.EXE /p A.PKG   ", "/p A.PKG   "},                             // trailing blanks kept
        {"HOST.EXE   ", ""},
        {"HOST.EXE C:\\PROGRA~1\\A.PKG", "C:~PROGRA~1~A.PKG"},              // a tilde already there
        {"\"C:\\Program Files\\HOST.EXE\" /p", "Files~HOST.EXE\" /p"},      // quotes mean nothing
        {"HOST.EXE\t/p", ""},                                                // a tab is no blank
        {"HOST.EXE \t/p", "\t/p"},
        {" /p", "/p"},                                                       // empty first word
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        // A null command line is passed on as null; the empty string only sizes the buffer and
        // labels a failure.
        const std::string in = c.commandLine ? c.commandLine : "";
        // Exactly the promised minimum of length plus one. For "" that is a single byte, which
        // must become the NUL.
        std::vector<char> out(in.size() + 1, 'x');
        CommandLineArguments(c.commandLine, out.data());
        EXPECT_STREQ(c.arguments, out.data()) << in;
    }
}

TEST(LxqRules, LongCommandLineFitsItsOwnLength) {
    // 65536 backslashes after the name, each of which must come out as a tilde.
    const std::string in = "HOST.EXE " + std::string(64 * 1024, '\\');
    std::vector<char> out(in.size() + 1);
    CommandLineArguments(in.c_str(), out.data());
    EXPECT_EQ(std::string(64 * 1024, '~'), out.data());
}

TEST(LxqRules, CompanionPathIsCutTurnedOrABlank) {
    // 303 characters in all. Cut to 252, the drive's three are followed by 249 of the 300 letters.
    const std::string longPath = "C:\\" + std::string(300, 'd');
    const struct { const char* fileName; std::string text; } cases[] = {
        {"C:\\APP\\LOGBOOK.DLL", "C:~APP~LOGBOOK.DLL"},
        {"C:\\PROGRA~1\\APP\\LEXIQ.DLL", "C:~PROGRA~1~APP~LEXIQ.DLL"},
        {nullptr, " "},
        {"", " "},
        {longPath.c_str(), "C:~" + std::string(COMPANION_PATH_LIMIT - 3, 'd')},
    };
    for (const auto& c : cases) {
        char block[COMPANION_BLOCK_SIZE];
        // With no zero byte in the block beforehand, the comparison below ends properly only if
        // the function wrote its own NUL.
        std::fill(std::begin(block), std::end(block), 'x');
        CompanionPathText(c.fileName, block);
        EXPECT_EQ(c.text, block) << (c.fileName ? c.fileName : "(null)");
    }
}

TEST(LxqRules, RecordTextsAreBlankWhenEmptyInBlocksOfLengthPlus3) {
    const std::string big(64 * 1024, 't');
    // The size follows the text passed in, not the one sent: "score 7" needs 7 + 3 = 10, while ""
    // needs 0 + 3 although a blank is sent for it.
    const struct { const char* text; std::string sent; std::size_t size; } cases[] = {
        {"score 7", "score 7", 10},
        {"", " ", 3},
        {nullptr, " ", 3},
        {" ", " ", 4},
        {big.c_str(), big, big.size() + 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.sent, RecordText(c.text));
        EXPECT_EQ(c.size, RecordTextBlockSize(c.text));
        // Strictly less leaves room for the NUL: the blank sent for an empty text takes 2 of its 3
        // bytes.
        EXPECT_LT(std::string(RecordText(c.text)).size(), c.size);
    }
}
