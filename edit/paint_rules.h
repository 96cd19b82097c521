// Window-free: how each range style looks, which lines and characters a range writes, and
// which spots the passage passes paint.
#pragma once

#include <cstdint>

#include "edit/colour_rules.h"
#include "edit/spot.h"

enum RangeStyle : int {
    StyleInsertBox = 1,
    StyleUnderline = 2,
    StyleBold = 3,
    StyleShade = 4,
    StyleAnswer = 5,
    StyleKey = 6,
    StyleBlueBox = 7,
};

enum TextSource : int {
    FromControl = 1,  // a fresh copy of the control's text
    FromPassage = 2,  // passageText
};

inline constexpr std::uint32_t kKeyYellow = Rgb(254, 193, 93);

enum class Background { Unchanged, Transparent, Opaque, OpaqueKey, OpaqueNearest };

struct Rule {
    int offset;            // rows below the line's top
    std::uint32_t colour;
};

struct StyleLook {
    Background background;
    std::uint32_t backgroundColour;  // Opaque and OpaqueNearest only
    bool writesText;
    std::uint32_t textColour;
    bool writesTwice;      // again one pixel to the right
    bool boxFont;          // written in the box's own font
    int ruleCount;
    Rule rules[3];         // drawn in this order along each line of the range
};
// The look of a style on a window of these colours: the written black and white are its text
// and ground; the light fixed grounds (shade, key, blue box) keep their colours and black text.
// A value outside the seven draws nothing.
StyleLook LookOfStyle(int style, int lineHeight, WindowColours colours);
// Whether a style's look depends on the window's colours at all.
bool StyleTakesWindowColours(int style);

// Top of a line in the control's client area: lines above the first visible one lie above 0.
int LineTop(int rectTop, int lineHeight, int line, int topVisible);
// Only lines wholly inside the formatting rectangle get their characters written again.
bool LineFits(int y, int lineHeight, int rectTop, int rectBottom);

// The lines one paint can reach, as the control numbers them, read once a paint: starts[i] is
// the first position of line first + i, for i from 0 to count (so that line first + i holds
// the positions from starts[i] up to starts[i + 1]). A line holds its line break too.
struct KnownLines {
    int first;
    int count;
    const int* starts;
};
// The line holding pos; -1 when pos lies outside the known lines (then only the control knows).
int KnownLineOf(const KnownLines& lines, int pos);
// The first position of a line; -1 when it is not among the known starts.
int KnownLineStart(const KnownLines& lines, int line);

struct Piece {
    int from, to;  // both included; empty when to < from
};
// The characters of from..to that a line writes: cut back to the text's end, without the line
// break that ends a line of the control (TextOut would show it as a glyph).
Piece WritablePiece(const char* text, int length, int from, int to);

// The characters a pass paints for a spot; empty (to < from) for an unrecorded entry and for
// an empty answer spot. Answer spots end before hi, the other stretches at hi.
Piece AnswerPiece(Spot spot);
Piece StretchPiece(Spot spot);

// 1 when an answer spot, chosen and not empty, holds a or b (hi included).
int AnswerHolds(Spot answer, int a, int b);
// The number of the answer spot the key paints, 0 when the course's number names none.
int KeyAnswerNumber(int keyYellowBox, int answerCount);
// The icon name for an arrow code; null when the code draws nothing now.
const char* ArrowIconName(int code, int keyYellowBox);

struct PaletteColour {
    std::uint8_t red, green, blue, flags;
};
inline constexpr int kKeyPaletteSize = 16;
inline constexpr std::uint8_t kReservedEntry = 0x01;  // PC_RESERVED
// Entry i of the key palette: white, the key yellow, thirteen greys, reserved black.
PaletteColour KeyPaletteEntry(int i);
