/*
 * Holds the command line summary and prints it to the error stream, handing back 2 for the caller
 * to use as the exit code.
 */
#include "host/usage.h"

#include <iostream>

// A const array is private to its source file unless declared extern first, which the included
// header does.
const char kUsage[] =
    "usage: coursehost.exe SCRIPT [--log TRANSCRIPT] [--colours SCHEME]\n"
    "       coursehost.exe --passage FILE|FOLDER... [--png PICTURE | --html REPORT]\n"
    "                      [--answer N] [--key N] [--replace TEXT] [--size WIDTHxHEIGHT]\n"
    "                      [--font NAME,HEIGHT] [--colours SCHEME]\n"
    "       coursehost.exe --passage FILE --to-ansi OUT\n"
    "       coursehost.exe --help | --version\n"
    "       SCHEME: default, black-on-white, white-on-black or yellow-on-black\n";

int PrintUsage() {
    std::cerr << kUsage << std::flush;
    return 2;
}
