// A passage file's bytes against Windows-1252, the character set in which the box shows them
// (its font is made with the ANSI character set, and the box shows the file's bytes as
// written): what an editor that saved the file as UTF-8 left in it, and the file converted.
// No Windows here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/passage_check.h"

// The length (2 to 4) of the UTF-8 sequence of a character beyond ASCII that starts at `at`,
// and the character; 0 when the bytes there are none (ASCII, a lone or cut-off sequence, an
// overlong one, a surrogate, a number past U+10FFFF).
int Utf8SequenceAt(const std::string& bytes, std::size_t at, long* codePoint);

// What is not plain Windows-1252, in file order: a UTF-8 byte-order mark, UTF-8 sequences of
// characters (the first few each with its place and the character meant, then one warning for
// the rest) and bytes that Windows-1252 leaves undefined. Each says what to do.
std::vector<CheckWarning> EncodingWarnings(const std::string& file);

// The file with its UTF-8 turned into Windows-1252: a byte-order mark at the start dropped,
// each UTF-8 sequence replaced by the character's byte, a character Windows-1252 lacks left
// out (and named, with its place, in `leftOut`); every other byte as it was.
struct AnsiConversion {
    std::string text;
    bool byteOrderMark = false;
    int converted = 0;  // UTF-8 characters now one byte each
    std::vector<CheckWarning> leftOut;
};
AnsiConversion ConvertToWindows1252(const std::string& file);
