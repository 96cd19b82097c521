// The passage checker: reads a passage file as a passage box does (text mode, then the markup
// walk of edit itself) and tells the author what the box will show, which stretches each list
// records and where they stand in the file, and what the box silently drops or never draws.
// Window-free.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "edit/markup.h"

// A place in the passage file: line and column from 1, columns counted in bytes; line 0 for
// a warning about the whole file.
struct SourcePlace {
    int line = 1, column = 1;
};

struct CheckedEntry {
    int number;          // from 1, in its own list
    bool recorded;       // false: the list has room for it but the walk never filled it
    Spot spot;           // as the box keeps it; an arrow's hi is its code
    SourcePlace place;   // of the marker that opened it (the "^" of an arrow)
    std::string covers;  // the characters it marks (the one an arrow sits on)
};

struct CheckWarning {
    SourcePlace place;
    std::string message;
    bool atCharacter = true;  // false: about the whole passage, though placed at its start
};

struct PassageCheck {
    std::string shown;  // the text the box shows, line breaks as CR LF
    std::vector<CheckedEntry> entries[kSpotKinds];
    std::vector<CheckWarning> warnings;  // in file order
    // For each byte of the file (and one past its end), the character of `shown` it became, or
    // the next one the box keeps: where a place of the file is in the box.
    std::vector<int> shownAtByte;
};

// The byte of the file at a place (lines and columns from 1, columns in bytes).
std::size_t OffsetOf(const std::string& file, const SourcePlace& place);
// The character of the box's text at a place of the file (`file` its bytes); the text's length
// for a place past it.
int ShownAt(const PassageCheck& check, const std::string& file, const SourcePlace& place);

// `file` is the file's bytes as they are.
PassageCheck CheckPassage(const std::string& file);

// Text of the box in double quotes as an author reads it: a line break as \n, quotes and
// backslashes escaped.
std::string QuotedPassageText(const std::string& text);
// "answer spot" or "answer spots", and so on for each kind.
const char* SpotKindName(int kind, bool plural);
// An arrow's code character as the author wrote it; a CR and control characters escaped.
std::string ArrowCodeText(char c);

// Warns, after the passage's own warnings, when the answer to choose (`answer`) or the key to
// show (`key`) names a spot the passage does not have; 0 asks for none.
void CheckChoices(PassageCheck* check, long answer, long key);

// The report for the author: the text, then one table per kind. Warnings are not in it.
std::string FormatPassageReport(const PassageCheck& check);
// One line: the file, how many entries each kind has, how many warnings.
std::string FormatPassageSummary(const std::string& fileName, const PassageCheck& check);
// "FILE:LINE:COLUMN: warning: ..." lines ("FILE: warning: ..." for the whole file).
std::string FormatPassageWarnings(const std::string& fileName, const PassageCheck& check);

// A passage file's bytes as they are; false with `error` when it cannot be read.
bool ReadPassageFile(const std::string& path, std::string* bytes, std::string* error);
// The whole check of a file (report and summary, warnings), in the checker's default box (400
// pixels wide, Arial 16): 0 without warnings, 1 with, 2
// when the file cannot be read (`error` says why).
int CheckPassageFile(const std::string& path, std::string* report, std::string* warnings,
                     std::string* error);
