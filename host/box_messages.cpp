/*
 * Builds the messages for a character of the box that cannot be pointed at, from plain numbers the
 * caller has measured. One covers an index outside the text, the other a character scrolled out of
 * view, with the wheel turn that brings it back.
 */
#include "host/box_messages.h"

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise stay local.
const char kBoxIsEmpty[] = "the box is empty (it shows no text)";

std::string NoSuchCharacter(long n, long length) {
    const std::string start = "the box has no character " + std::to_string(n) + ": ";
    if (length <= 0)
        return start + kBoxIsEmpty;
    return start + "it shows " +
           (length == 1 ? std::string("1 character, 0")
                        : std::to_string(length) + " characters, 0 to " +
                              std::to_string(length - 1)) +
           " (characters count from 0, a line break as two)";
}

std::string OutOfView(long n, const BoxView& view) {
    const long notch = view.wheelLines > 0 ? view.wheelLines : 3;
    // Down to bring a line below the view into it; up for one above.
    const long notches = view.line > view.lastShown
                             ? (view.line - view.lastShown + notch - 1) / notch
                             : -((view.firstShown - view.line + notch - 1) / notch);
    return "character " + std::to_string(n) + " is on line " + std::to_string(view.line) +
           ", outside the box's view (lines " + std::to_string(view.firstShown) + " to " +
           std::to_string(view.lastShown) + " of " + std::to_string(view.lines) +
           "): bring it into view first: wheel " + std::to_string(view.centreX) + ", " +
           std::to_string(view.centreY) + ", " + std::to_string(notches) +
           " (the wheel over the box, " + std::to_string(notch) + (notch == 1 ? " line" : " lines") +
           " a notch" +
           (notches < 0 ? ", up" : "") + ") or MakeLineVisibleForceIt(" +
           std::to_string(view.line) + ")";
}
