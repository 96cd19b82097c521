// coursehost's command line, as --help and a misuse print it.
#pragma once

extern const char kUsage[];

// Misuse: the usage on the error stream; returns exit code 2.
int PrintUsage();
