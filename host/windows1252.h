// Windows-1252, the 8-bit character set in which the box shows a passage's bytes. No Windows
// here.
#pragma once

#include <string>

// The character a byte stands for; -1 for the five bytes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D).
long Windows1252ToUnicode(unsigned char byte);
// The byte of a character; -1 when Windows-1252 lacks it.
int UnicodeToWindows1252(long codePoint);
// "U+201C LEFT DOUBLE QUOTATION MARK"; the number alone for a character without a name here.
std::string CharacterName(long codePoint);
