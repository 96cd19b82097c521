/*
 * Turns the facts about fonts, sound and companions into check lines by comparing strings and
 * numbers alone. A line starts as Ok, so a function sets a verdict only where something is amiss.
 * A font can fail, missing sound only warns, and a companion stays ok whatever was found.
 */
#include "coursecheck/machine_rules.h"

const char* const COURSE_FACES[3] = {"Arial", "Times New Roman", "Courier New"};

CheckLine FaceLine(const FaceFacts& facts) {
    CheckLine line;
    line.subject = facts.face;
    // The comparison is exact: "arial" shown for "Arial" counts as another face.
    const bool itself = facts.shownFace == facts.face;
    if (facts.listed && facts.trueType && itself) {
        line.text = "TrueType";
        return line;
    }
    line.verdict = Verdict::Fail;
    // For Arial listed but shown as Courier New, the text starts "listed, but Windows shows
    // Courier New in its place".
    if (!facts.listed || !itself) {
        line.text = std::string(facts.listed ? "listed, but" : "not installed:") +
                    " Windows shows " +
                    (facts.shownFace.empty() ? std::string("another face") : facts.shownFace) +
                    " in its place, so passages wrap and take clicks where the course's author "
                    "did not see them. Install " + facts.face +
                    " (it comes with Windows; copy its .ttf files into the Fonts folder)";
        return line;
    }
    // Reached only by a face that is listed and shown as itself, but has no TrueType font.
    line.text = "installed, but not as TrueType: a screen font of that name is used, which "
                "does not scale to every size a course asks for. Install the TrueType " +
                facts.face;
    return line;
}

CheckLine SoundLine(long devices, bool fromSysprobe) {
    CheckLine line;
    line.subject = "sound";
    const std::string source = fromSysprobe ? " (as sysprobe.dll tells the course)" : "";
    // With 2 devices from sysprobe.dll the text is "2 wave output devices (as sysprobe.dll tells
    // the course)"; zero and negative counts go on to the warning.
    if (devices > 0) {
        line.text = std::to_string(devices) + " wave output device" + (devices == 1 ? "" : "s") +
                    source;
        return line;
    }
    line.verdict = Verdict::Warn;
    line.text = "no wave output device" + source +
                ": the course's audio will not play. Connect speakers or headphones, install "
                "the sound driver, and run the check again";
    return line;
}

CheckLine CompanionLine(const CompanionFacts& facts) {
    CheckLine line;
    line.subject = facts.name;
    if (!facts.inFolder.empty())
        line.text = "in the runtime's folder (" + facts.inFolder + ")";
    else if (!facts.onSearchPath.empty())
        line.text = "not in the runtime's folder; the system finds " + facts.onSearchPath;
    else
        line.text = "not in the runtime's folder nor where the system looks for DLLs";
    line.text += "; it comes with the course, and lxqshort.dll tells the course where the "
                 "runtime loaded it from";
    // Exactly one blank counts; "", when nothing was asked, adds no remark.
    if (facts.reported == " ")
        line.text += " (not loaded by this check: a blank here)";
    return line;
}
