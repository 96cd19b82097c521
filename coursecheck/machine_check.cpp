/*
 * Asks Windows for the raw facts about a font face, the wave outputs and a companion DLL. Nothing
 * is judged here: the facts go back as plain structs or a number, which the functions of
 * machine_rules.cpp turn into report lines. The two functions that take an extension's module also
 * work with a null one.
 */
#include "coursecheck/machine_check.h"

#include <mmsystem.h>

namespace {

// Windows calls this once for each font it lists under the name, and returning 1 keeps the listing
// going. So trueType stays true once one of several fonts is TrueType.
int CALLBACK NoteFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD type, LPARAM param) {
    auto* facts = reinterpret_cast<FaceFacts*>(param);
    facts->listed = true;
    facts->trueType = facts->trueType || (type & TRUETYPE_FONTTYPE);
    return 1;
}

}  // namespace

// Takes over the handle, which the caller must not use again; a null one gives "". The text is
// copied before the unlocking and freeing that end its life.
std::string TakeStringResult(HGLOBAL handle) {
    if (!handle)
        return "";
    const char* text = static_cast<const char*>(GlobalLock(handle));
    std::string copy = text ? text : "";
    // It may come locked once already.
    for (int i = 0; i < 8 && (GlobalFlags(handle) & GMEM_LOCKCOUNT); ++i)
        GlobalUnlock(handle);
    GlobalFree(handle);
    return copy;
}

FaceFacts LookAtFace(const char* face) {
    FaceFacts facts;
    facts.face = face;
    HDC screen = GetDC(nullptr);
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Cuts a longer name to 31 characters and the closing null.
    lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
    EnumFontFamiliesExA(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&facts), 0);
    HFONT font = CreateFontA(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_TT_PRECIS, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(screen, font);
    char shown[LF_FACESIZE] = {};
    // Asks for the face behind the selected font, which is another name when Windows substitutes
    // one.
    GetTextFaceA(screen, sizeof shown, shown);
    facts.shownFace = shown;
    // The font must be out of the screen's context before it is deleted.
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return facts;
}

long WaveOutputDevices(HMODULE sysprobe, bool* fromSysprobe) {
    using Count = LONG(WINAPI*)();
    auto count = sysprobe ? reinterpret_cast<Count>(GetProcAddress(sysprobe, "Sysprobe")) : nullptr;
    *fromSysprobe = count != nullptr;
    return count ? count() : static_cast<long>(waveOutGetNumDevs() & 0xFFFF);
}

CompanionFacts LookForCompanion(const char* name, const std::string& folder, HMODULE lxqshort) {
    CompanionFacts facts;
    facts.name = name;
    const std::string inFolder = folder + "\\" + name;
    const DWORD attributes = GetFileAttributesA(inFolder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        facts.inFolder = inFolder;
    char found[MAX_PATH] = {};
    if (SearchPathA(nullptr, name, nullptr, MAX_PATH, found, nullptr))
        facts.onSearchPath = found;
    using Report = HGLOBAL(WINAPI*)();
    // lstrcmpiA gives 0 for equal names, so "logbook.dll" in either case takes GetLOGBOOKfile and
    // other names take GetLEXIQDLLfile.
    const char* exportName = lstrcmpiA(name, "LOGBOOK.DLL") ? "GetLEXIQDLLfile" : "GetLOGBOOKfile";
    auto report = lxqshort ? reinterpret_cast<Report>(GetProcAddress(lxqshort, exportName)) : nullptr;
    if (report)
        facts.reported = TakeStringResult(report());
    return facts;
}
