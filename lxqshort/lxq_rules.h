// The text rules behind lxqshort's results, free of Windows so that they are tested natively.
#pragma once

#include <cstddef>

enum : int {
    COMPANION_BLOCK_SIZE = 255,  // a companion path result
    COMPANION_PATH_LIMIT = 252,  // characters of the path that it carries
};

// Every backslash becomes a tilde, in place: courses are handed paths with tildes.
void BackslashesToTildes(char* text);

// Where the arguments of a command line start: past the first word (up to the first blank
// or the end) and past all blanks after it. Only the space is a blank; quotes mean nothing.
const char* SkipProgramName(const char* commandLine);

// The arguments of `commandLine`, backslashes turned into tildes, written to `out`, which
// holds at least strlen(commandLine) + 1 bytes. A null command line counts as empty.
void CommandLineArguments(const char* commandLine, char* out);

// A companion's result text in a block of COMPANION_BLOCK_SIZE bytes: its file name cut to
// COMPANION_PATH_LIMIT characters with tildes for backslashes, or " " when it has none
// (`fileName` null or empty).
void CompanionPathText(const char* fileName, char* block);

// What a performance record carries for a text: the text itself, " " when it is empty
// (null counts as empty), in a block of RecordTextBlockSize bytes.
const char* RecordText(const char* text);
std::size_t RecordTextBlockSize(const char* text);
