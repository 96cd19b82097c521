// What the runtime stand-in says when a script points at a character of the box that it
// cannot point at (`click char N`, `CharPixel`, `CharX`): in words, with what to do. No
// Windows here.
#pragma once

#include <string>

// The words of NoSuchCharacter for a box without text, which the interpreter completes with
// the cause it knows of (a file EditboxDisplay did not find).
extern const char kBoxIsEmpty[];

// "the box has no character 190: it shows 11 characters, 0 to 10"; for an empty box, that it
// is empty.
std::string NoSuchCharacter(long n, long length);

// Where character n is and what the box shows, in the box's own lines (from 1, as the box
// wraps them), for a character scrolled out of view.
struct BoxView {
    long line;                  // the character's
    long firstShown, lastShown;  // the lines in view
    long lines;                 // the box's lines in all
    long centreX, centreY;      // the box's middle, in presentation coordinates
    long wheelLines;            // lines a notch of the wheel scrolls
};

// "character 950 is on line 40, outside the box's view (lines 1 to 12 of 60): bring it into
// view first: wheel 200, 150, 10 (the wheel over the box, 3 lines a notch) or
// MakeLineVisibleForceIt(40)".
std::string OutOfView(long n, const BoxView& view);
