// Line ends are line breaks: every line end of a passage file is a line break in the box, and
// the box wraps only what is longer than its width. A passage wrapped by hand (at 70 or 90
// columns, as text files often are) shows as ragged lines. The checker's guess at it, from
// the widths of Arial's characters. No Windows here.
#pragma once

#include <string>

#include "host/passage_check.h"

// The box the passage is shown in, as the checker's options give it.
struct BoxLayout {
    long width = 400;
    std::string font = "Arial";
    long fontHeight = 16;  // positive: cell height; negative: character height
};

// The width in pixels the box has for its text (without border, scroll bar and margins).
long TextWidth(const BoxLayout& layout);
// About how many pixels wide a text is in the box's font (characters beyond ASCII as an
// average lower-case letter).
long TextPixels(const std::string& text, const BoxLayout& layout);

// Warns once, at the first such line end, when most of the file's line ends that the text
// goes on after (at least three) fall in mid-sentence where the next word would still have fit
// on the box's line; `file` is the file's bytes, for the place. In file order among the
// warnings already there.
void CheckLineEnds(PassageCheck* check, const std::string& file, const BoxLayout& layout);
