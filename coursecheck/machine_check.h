// The fonts, the sound and the companions, as this machine has them.
#pragma once

#include <windows.h>

#include <string>

#include "coursecheck/machine_rules.h"

// Whether the system lists `face` as a TrueType family, and the face it gives a text box that
// asks for it as the box does (OUT_TT_PRECIS, ANSI).
FaceFacts LookAtFace(const char* face);

// The wave output devices through sysprobe.dll's Sysprobe when it is given, as the course asks;
// otherwise the system's count.
long WaveOutputDevices(HMODULE sysprobe, bool* fromSysprobe);

// Where a companion lies for the runtime in `folder`, and what lxqshort.dll (when given)
// reports of it in this process.
// A string result of an extension, taken over as the runtime does: copied, then freed.
std::string TakeStringResult(HGLOBAL handle);

CompanionFacts LookForCompanion(const char* name, const std::string& folder, HMODULE lxqshort);
