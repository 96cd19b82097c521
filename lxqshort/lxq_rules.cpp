/*
 * Turns command lines, file paths and record texts into the form in which they are handed on,
 * writing into buffers the caller has sized. Null input counts as empty throughout, except in the
 * two helpers that walk a string directly.
 */
#include "lxqshort/lxq_rules.h"

#include <cstring>

#include "frame/tutorial_protocol.h"

void BackslashesToTildes(char* text) {
    for (; *text; ++text) {
        if (*text == '\\')
            *text = '~';
    }
}

const char* SkipProgramName(const char* commandLine) {
    const char* rest = commandLine;
    while (*rest && *rest != ' ')
        ++rest;
    while (*rest == ' ')
        ++rest;
    return rest;
}

void CommandLineArguments(const char* commandLine, char* out) {
    std::strcpy(out, SkipProgramName(commandLine ? commandLine : ""));
    BackslashesToTildes(out);
}

void CompanionPathText(const char* fileName, char* block) {
    if (!fileName || !*fileName) {
        std::strcpy(block, " ");
        return;
    }
    std::size_t length = 0;
    // The limit is tested before the character, so at most 252 are copied and the NUL still fits
    // the 255-byte block.
    while (length < COMPANION_PATH_LIMIT && fileName[length])
        ++length;
    std::memcpy(block, fileName, length);
    block[length] = '\0';
    BackslashesToTildes(block);
}

const char* RecordText(const char* text) {
    return text && *text ? text : " ";
}

std::size_t RecordTextBlockSize(const char* text) {
    return (text ? std::strlen(text) : 0) + PERFORMANCE_TEXT_EXTRA;
}
