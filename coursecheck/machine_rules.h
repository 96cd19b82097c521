// What the check makes of the fonts, the sound and the course's companion DLLs. No Windows
// here.
#pragma once

#include <string>

#include "coursecheck/report.h"

// The faces courses name.
extern const char* const COURSE_FACES[3];

struct FaceFacts {
    std::string face;       // as a course names it
    bool listed = false;    // the system lists a font family of that name
    bool trueType = false;  // ... as TrueType
    std::string shownFace;  // the face the system gives a text box that asks for it
};
CheckLine FaceLine(const FaceFacts& facts);

// The number of wave output devices, as sysprobe.dll reports it to a course (or, when
// sysprobe.dll is unusable here, as the system does).
CheckLine SoundLine(long devices, bool fromSysprobe);

struct CompanionFacts {
    std::string name;          // "LOGBOOK.DLL"
    std::string inFolder;      // its path in the checked folder, "" when not there
    std::string onSearchPath;  // where the system's search for it ends, "" when nowhere
    std::string reported;      // what lxqshort.dll tells a course here, "" when not asked
};
// Information only: the companions come with the course.
CheckLine CompanionLine(const CompanionFacts& facts);
