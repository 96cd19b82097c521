// A passage saved as UTF-8 where the box reads Windows-1252: what the author is told, and the
// copy --to-ansi writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/ansi_copy.h"
#include "host/passage_check.h"
#include "host/passage_encoding.h"
#include "host/tests/warning_lines.h"
#include "host/windows1252.h"

namespace {

// Only the first UTF-8 warning of a file ends with this advice; later ones give just the bytes,
// the character and how many characters the box shows. In the case "UTF-8 quotes" the warning at
// 2:5 has it and the one at 2:23 does not.
const char kToDo[] =
    "save the file as Windows-1252 (\"ANSI\"), or write a converted copy with coursehost "
    "--passage FILE --to-ansi OUT";

TEST(PassageEncoding, WarningsForWhatIsNotWindows1252) {
    const struct {
        const char* name;
        // A hex escape swallows every hex digit that follows it, so a literal is split where the
        // text goes on with a letter from a to f: "\x9C" "black", not "\x9Cblack".
        std::string file;
        std::vector<std::string> warnings;
    } cases[] = {
        {"ASCII", "plain |text|\n", {}},
        // The curly quotes of Windows-1252 are single bytes, and no UTF-8.
        {"Windows-1252", "\x93quoted\x94 and caf\xE9 \x96 fine\n", {}},
        {"byte-order mark", "\xEF\xBB\xBFtext\n",
         {std::string("1:1: the file begins with a UTF-8 byte-order mark (bytes EF BB BF), which "
                      "the box shows as three characters before the text: the file was saved as "
                      "UTF-8; ") + kToDo}},
        {"UTF-8 quotes", "one\nthe \xE2\x80\x9C" "black blizzards\xE2\x80\x9D\n",
         {std::string("2:5: bytes E2 80 9C are UTF-8 for U+201C LEFT DOUBLE QUOTATION MARK, but "
                      "the box shows each byte as a character of Windows-1252 (3 characters "
                      "here): ") + kToDo,
          "2:23: bytes E2 80 9D are UTF-8 for U+201D RIGHT DOUBLE QUOTATION MARK (the box shows "
          "3 characters)"}},
        {"two-byte letter", "caf\xC3\xA9",
         {std::string("1:4: bytes C3 A9 are UTF-8 for U+00E9 LATIN SMALL LETTER E WITH ACUTE, "
                      "but the box shows each byte as a character of Windows-1252 (2 characters "
                      "here): ") + kToDo}},
        {"not in Windows-1252", "\xE4\xB8\xAD \xE2\x88\x92",
         {std::string("1:1: bytes E4 B8 AD are UTF-8 for U+4E2D, which Windows-1252 does not "
                      "have (--to-ansi leaves it out: write it another way), but the box shows "
                      "each byte as a character of Windows-1252 (3 characters here): ") + kToDo,
          "1:5: bytes E2 88 92 are UTF-8 for U+2212 MINUS SIGN, which Windows-1252 does not have "
          "(--to-ansi leaves it out: write it another way) (the box shows 3 characters)"}},
        {"four bytes", "\xF0\x9F\x98\x80",
         {std::string("1:1: bytes F0 9F 98 80 are UTF-8 for U+1F600, which Windows-1252 does "
                      "not have (--to-ansi leaves it out: write it another way), but the box "
                      "shows each byte as a character of Windows-1252 (4 characters here): ") +
          kToDo}},
        // No UTF-8: overlong, cut off, a surrogate, a lone continuation byte.
        {"not UTF-8", std::string("\xC0\x80 \xE0\x80\x80 \xED\xA0\x80 \xA9 \xE2\x80", 15), {}},
        {"undefined byte", "a\x81" "b\n\x8D\x8F\x90\x9D",
         {"1:2: byte 0x81 is undefined in Windows-1252: the box shows no character of its own "
          "for it; remove it, or write the character meant",
          "2:1: byte 0x8D is undefined in Windows-1252: the box shows no character of its own "
          "for it; remove it, or write the character meant",
          "2:2: byte 0x8F is undefined in Windows-1252: the box shows no character of its own "
          "for it; remove it, or write the character meant",
          "2:3: byte 0x90 is undefined in Windows-1252: the box shows no character of its own "
          "for it; remove it, or write the character meant",
          "2:4: byte 0x9D is undefined in Windows-1252: the box shows no character of its own "
          "for it; remove it, or write the character meant"}},
    };
    // An empty list means the bytes must raise no warning at all. The case's name goes into the
    // failure message because the bytes themselves would be hard to read there.
    for (const auto& c : cases)
        EXPECT_EQ(c.warnings, WarningLines(EncodingWarnings(c.file))) << c.name;
}

// Eight places are told one by one and the rest share a single line, so a long UTF-8 passage
// cannot flood the author. Both UTF-8 characters and undefined bytes are held to this limit.
TEST(PassageEncoding, ManyCharactersGetOneWarningForTheRest) {
    std::string file;
    for (int line = 1; line <= 11; ++line)
        file += "x\xE2\x80\x94y\n";  // an em dash on each line, at column 2
    const std::vector<std::string> lines = WarningLines(EncodingWarnings(file));
    // 11 dashes give 8 warnings of their own and 1 for the other 3.
    ASSERT_EQ(9u, lines.size());
    EXPECT_EQ("8:2: bytes E2 80 94 are UTF-8 for U+2014 EM DASH (the box shows 3 characters)",
              lines[7]);
    // The closing line stands at the first place it covers, the ninth dash, and names the last
    // one, so the author knows the stretch to look through.
    EXPECT_EQ("9:2: and 3 more UTF-8 characters from here to 11:2 (--to-ansi converts them all)",
              lines[8]);

    // Here all the bytes are on one line: 12 less the 8 told singly leaves 4, from column 9 to
    // column 12.
    std::string bytes(12, '\x81');
    const std::vector<std::string> undefined = WarningLines(EncodingWarnings(bytes));
    ASSERT_EQ(9u, undefined.size());
    EXPECT_EQ("1:9: and 4 more undefined bytes from here to 1:12", undefined[8]);
}

// The checker puts them among the markup's warnings, in file order.
TEST(PassageEncoding, AmongTheMarkupWarnings) {
    // The byte-order mark takes columns 1 to 3 and "no answer " 4 to 13, so the dash starts at 14.
    // Its 3 bytes, a space and the "a" put the bar at 19.
    const PassageCheck check = CheckPassage("\xEF\xBB\xBFno answer \xE2\x80\x93 a|b\n");
    const std::vector<std::string> lines = WarningLines(check.warnings);
    // Two warnings share the place 1:1, so the test also fixes their order: the byte-order mark
    // comes before the missing answer spot.
    ASSERT_EQ(4u, lines.size()) << ::testing::PrintToString(lines);
    // Only the beginnings are compared, as the full wording is checked in other tests. Each substr
    // length is the length of the expected text beside it, so the two must be changed together.
    EXPECT_EQ("1:1: the file begins", lines[0].substr(0, 20));
    EXPECT_EQ("1:1: the passage has no answer spot", lines[1].substr(0, 35));
    EXPECT_EQ("1:14: bytes E2 80 93 are UTF-8 for U+2013 EN DASH", lines[2].substr(0, 49));
    EXPECT_EQ("1:19: odd number of '|'", lines[3].substr(0, 23));
    // The box shows the bytes as they are.
    EXPECT_EQ("\xEF\xBB\xBFno answer \xE2\x80\x93 ab\r\n", check.shown);
}

TEST(PassageEncoding, ConvertedToWindows1252) {
    const struct {
        const char* name;
        std::string file, text;
        // The mark is reported apart from the count below: a file with a mark and one accented
        // letter gives true and 1. Only a mark at the very start counts as one; further on, the
        // same bytes are a character that Windows-1252 lacks.
        bool byteOrderMark;
        // Counts characters, not bytes, and not those left out: two quotes and a dash are 3,
        // though they take 9 bytes in the file.
        int converted;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"quotes and dashes", "the \xE2\x80\x9C" "black blizzards\xE2\x80\x9D \xE2\x80\x94 1930s\r\n",
         "the \x93" "black blizzards\x94 \x97 1930s\r\n", false, 3, {}},
        {"byte-order mark", "\xEF\xBB\xBF|caf\xC3\xA9|\n", "|caf\xE9|\n", true, 1, {}},
        {"every byte of Windows-1252's top half",
         "\xE2\x82\xAC\xC5\x93\xC5\xB8\xC2\xA0\xC3\xBF", "\x80\x9C\x9F\xA0\xFF", false, 5, {}},
        {"lacking", "a\xE4\xB8\xAD" "b\nc\xE2\x88\x92", "ab\nc", false, 0,
         {"1:2: U+4E2D is not in Windows-1252: left out",
          "2:2: U+2212 MINUS SIGN is not in Windows-1252: left out"}},
        // Windows-1252 already: nothing changes, not even a lone UTF-8 lead byte.
        {"Windows-1252", "\x93q\x94 \xE9\xE2\x82", "\x93q\x94 \xE9\xE2\x82", false, 0, {}},
        {"byte-order mark only at the start", "x\xEF\xBB\xBF", "x", false, 0,
         {"1:2: U+FEFF ZERO WIDTH NO-BREAK SPACE is not in Windows-1252: left out"}},
    };
    for (const auto& c : cases) {
        const AnsiConversion conversion = ConvertToWindows1252(c.file);
        EXPECT_EQ(c.text, conversion.text) << c.name;
        EXPECT_EQ(c.byteOrderMark, conversion.byteOrderMark) << c.name;
        EXPECT_EQ(c.converted, conversion.converted) << c.name;
        EXPECT_EQ(c.leftOut, WarningLines(conversion.leftOut)) << c.name;
        // What was converted shows right: nothing left for the checker to say of its bytes.
        EXPECT_EQ(std::vector<std::string>(), WarningLines(EncodingWarnings(conversion.text)))
            << c.name;
    }
}

// A character without a known name is given by its number alone, in hex padded to at least four
// digits: 0xE9 becomes U+00E9.
TEST(PassageEncoding, CharacterNames) {
    EXPECT_EQ("U+201C LEFT DOUBLE QUOTATION MARK", CharacterName(0x201C));
    EXPECT_EQ("U+00E9 LATIN SMALL LETTER E WITH ACUTE", CharacterName(0xE9));
    EXPECT_EQ("U+10FFFF", CharacterName(0x10FFFF));
    // The 27 characters of 0x80..0x9F, against the published table.
    const long published[32] = {
        0x20AC, -1,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, -1,     0x017D, -1,     -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, -1,     0x017E, 0x0178};
    // Outside 0x80..0x9F a byte is its own code point. Within it the table decides: 0x93 is entry
    // 19, U+201C. An entry of -1 marks a byte that Windows-1252 leaves undefined.
    for (int byte = 0; byte < 256; ++byte) {
        const long expected = byte >= 0x80 && byte < 0xA0 ? published[byte - 0x80] : byte;
        EXPECT_EQ(expected, Windows1252ToUnicode(static_cast<unsigned char>(byte))) << byte;
        // An undefined byte has no code point to turn back, so the way back is checked for the
        // defined ones only.
        if (expected >= 0) {
            EXPECT_EQ(byte, UnicodeToWindows1252(expected)) << byte;
        }
    }
    EXPECT_EQ(-1, UnicodeToWindows1252(0x81));  // the control character, not the byte
    EXPECT_EQ(-1, UnicodeToWindows1252(0x2212));
}

}  // namespace

namespace {

// Binary mode keeps CR LF as it is, which text mode on Windows would turn into LF. A file that
// cannot be opened reads as an empty string, which no case here expects of a copy.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the command opens it.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The command as an author runs it, on a UTF-8 passage: the copy holds the Windows-1252 bytes,
// and what was done is said on the output, what was lost as warnings.
TEST(PassageEncoding, AnsiCopyCommand) {
    // This is the start of a file name, not only a folder: "utf8" gives ansi_copy_utf8.txt in the
    // temporary folder.
    const std::string folder = ::testing::TempDir() + "/ansi_copy_";
    const struct {
        const char* name;
        std::string file, copy;
        // 0: the copy holds the whole text; 1: it was written, but characters were left out; 2:
        // the input could not be read or the copy not written.
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {"utf8", "\xEF\xBB\xBFthe \xE2\x80\x9C|black blizzards|\xE2\x80\x9D\n",
         "the \x93|black blizzards|\x94\n", 0,
         "IN: 2 characters from UTF-8 made Windows-1252, the byte-order mark dropped; written to "
         "OUT (check it with --passage OUT)\n",
         ""},
        {"lacking", "x \xE2\x88\x92 1\n", "x  1\n", 1,
         "IN: 1 left out (Windows-1252 lacks it); written to OUT (check it with --passage OUT)\n",
         "IN:1:3: warning: U+2212 MINUS SIGN is not in Windows-1252: left out\n"},
        {"ansi already", "caf\xE9\r\n", "caf\xE9\r\n", 0,
         "IN: no UTF-8 in it, nothing to convert; written to OUT as it was\n", ""},
    };
    for (const auto& c : cases) {
        const std::string in = folder + c.name + ".txt", copy = folder + c.name + "-ansi.txt";
        WriteAll(in, c.file);
        // A copy left by an earlier run would otherwise pass for this run's result.
        std::remove(copy.c_str());
        std::ostringstream out, err;
        EXPECT_EQ(c.code, WriteAnsiCopy(in, copy, out, err)) << c.name;
        EXPECT_EQ(c.copy, ReadAll(copy)) << c.name;
        // Both streams are joined by a bar and compared at once, so text sent to the wrong one
        // fails too.
        std::string said = out.str() + "|" + err.str();
        // The temporary paths differ between machines, so they are replaced by the words the table
        // uses. Neither path contains the other, so the order of the two does not matter.
        for (const auto& [path, word] : {std::pair<std::string, std::string>{copy, "OUT"},
                                         {in, "IN"}})
            for (size_t at; (at = said.find(path)) != std::string::npos;)
                said.replace(at, path.size(), word);
        EXPECT_EQ(std::string(c.out) + "|" + c.err, said) << c.name;
        std::remove(in.c_str());
        std::remove(copy.c_str());
    }
    // In place: the file itself written again.
    const std::string same = folder + "same.txt";
    // Opening a file for writing empties it, so the command must have read all of it by then. The
    // result is also shorter, 8 bytes from 12, so any old bytes left behind would show.
    WriteAll(same, "\xE2\x80\x98quoted\xE2\x80\x99");
    std::ostringstream out, err;
    EXPECT_EQ(0, WriteAnsiCopy(same, same, out, err));
    EXPECT_EQ("\x91quoted\x92", ReadAll(same));
    std::remove(same.c_str());
    // Nothing to read, nowhere to write.
    EXPECT_EQ(2, WriteAnsiCopy(folder + "none.txt", folder + "x.txt", out, err));
    // The input exists again, so the code 2 can come only from the output, whose folder does not
    // exist.
    WriteAll(same, "x");
    EXPECT_EQ(2, WriteAnsiCopy(same, folder + "no/such/folder/x.txt", out, err));
    std::remove(same.c_str());
}

}  // namespace
