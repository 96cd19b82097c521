// Where the box's text comes from, and the replace text a chosen answer spot takes.
#pragma once

#include <windows.h>

HGLOBAL ReadTextFile(const char* name);
int StoreReplaceText(const char* text);

extern "C" LONG WINAPI SetReplaceText(const char* text);
