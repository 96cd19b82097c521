#include "host/usage.h"

#include <iostream>

const char kUsage[] =
    "usage: coursehost.exe SCRIPT [--log TRANSCRIPT]\n"
    "       coursehost.exe --passage FILE|FOLDER... [--png PICTURE | --html REPORT]\n"
    "                      [--answer N] [--key N] [--replace TEXT] [--size WIDTHxHEIGHT]\n"
    "                      [--font NAME,HEIGHT]\n"
    "       coursehost.exe --passage FILE --to-ansi OUT\n"
    "       coursehost.exe --help | --version\n";

int PrintUsage() {
    std::cerr << kUsage << std::flush;
    return 2;
}
