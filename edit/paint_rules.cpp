// Window-free: how each range style looks, which lines and characters a range writes, and
// which spots the passage passes paint.
#include "edit/paint_rules.h"

namespace {
// The text of the light fixed grounds.
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
}  // namespace

StyleLook LookOfStyle(int style, int lineHeight, WindowColours colours) {
    const std::uint32_t text = colours.text, ground = colours.ground;
    switch (style) {
    // With a line height of 16 the ground-coloured rules run along rows 0 and 15, then the
    // text-coloured one along row 2.
    case StyleInsertBox:
        return {Background::Opaque, InsertBoxGround(colours), true, ground, false, false, 3,
                {{0, ground}, {lineHeight - 1, ground}, {2, text}}};
    // At height 16 the rule lies on row 17, which is row 1 of the line below.
    case StyleUnderline:
        return {Background::Unchanged, 0, false, text, false, false, 1,
                {{lineHeight + 1, text}}};
    case StyleBold:
        return {Background::Transparent, 0, true, text, true, false, 0, {}};
    case StyleShade:
        return {Background::Opaque, Rgb(202, 202, 202), true, kBlack, false, false, 0, {}};
    case StyleAnswer:
        return {Background::Opaque, text, true, ground, false, false, 0, {}};
    case StyleKey:
        return {Background::OpaqueKey, kKeyYellow, true, kBlack, false, false, 0, {}};
    case StyleBlueBox:
        return {Background::OpaqueNearest, Rgb(0, 255, 255), true, kBlack, false, true, 0, {}};
    default:
        return {Background::Unchanged, 0, false, kBlack, false, false, 0, {}};
    }
}

// Must name each style whose look reads colours.text or colours.ground: DrawRange passes
// kWrittenColours for the rest, whatever the window's colours are.
bool StyleTakesWindowColours(int style) {
    return style == StyleInsertBox || style == StyleUnderline || style == StyleBold ||
           style == StyleAnswer;
}

int LineTop(int rectTop, int lineHeight, int line, int topVisible) {
    return rectTop + lineHeight * (line - topVisible);
}

bool LineFits(int y, int lineHeight, int rectTop, int rectBottom) {
    return rectTop <= y && y + lineHeight <= rectBottom;
}

// The start after the last counted line serves only as the upper bound. KnowThePaintsLines passes
// a count of 0 or -1 when it read one start or none, and the first test then answers -1 before
// starts is touched.
int KnownLineOf(const KnownLines& lines, int pos) {
    if (lines.count <= 0 || pos < lines.starts[0] || pos >= lines.starts[lines.count])
        return -1;
    // The last start at or before pos.
    int low = 0, high = lines.count - 1;
    while (low < high) {
        // Rounds up so that low = middle always advances; with low 0 and high 1, rounding down
        // would repeat forever. Starts 0, 10, 25, 40 and pos 25 try 1, then 2, and give first + 2.
        const int middle = (low + high + 1) / 2;
        if (lines.starts[middle] <= pos)
            low = middle;
        else
            high = middle - 1;
    }
    return lines.first + low;
}

// Accepts one line more than KnownLineOf returns, since the bounding start is known too; DrawRange
// asks for it to find where a line ends.
int KnownLineStart(const KnownLines& lines, int line) {
    if (lines.count <= 0 || line < lines.first || line > lines.first + lines.count)
        return -1;
    return lines.starts[line - lines.first];
}

Piece WritablePiece(const char* text, int length, int from, int to) {
    if (from < 0)
        from = 0;
    if (to >= length)
        to = length - 1;
    // For "ab\r\n" and 0..9, to is cut to 3 and then steps back to 1. On a line holding only its
    // break it stops at from - 1, an empty piece.
    while (to >= from && (text[to] == '\r' || text[to] == '\n'))
        --to;
    return {from, to};
}

Piece AnswerPiece(Spot spot) {
    if (!IsRecorded(spot) || spot.hi <= spot.lo)
        return {0, -1};
    return {spot.lo, spot.hi - 1};
}

Piece StretchPiece(Spot spot) {
    if (!IsRecorded(spot) || spot.hi < spot.lo)
        return {0, -1};
    return {spot.lo, spot.hi};
}

int AnswerHolds(Spot answer, int a, int b) {
    if (AnswerPiece(answer).to < AnswerPiece(answer).from)
        return 0;
    return (answer.lo <= a && a <= answer.hi) || (answer.lo <= b && b <= answer.hi);
}

int KeyAnswerNumber(int keyYellowBox, int answerCount) {
    return keyYellowBox >= 1 && keyYellowBox <= answerCount ? keyYellowBox : 0;
}

const char* ArrowIconName(int code, int keyYellowBox) {
    if (code == '6')
        return "arrowbk";
    if (code == '7' && keyYellowBox != 0)
        return "arrowy";
    return nullptr;
}

PaletteColour KeyPaletteEntry(int i) {
    if (i == 0)
        return {255, 255, 255, 0};
    if (i == 1)
        return {254, 193, 93, 0};
    if (i == kKeyPaletteSize - 1)
        return {0, 0, 0, kReservedEntry};
    // Entries 2 to 14 run from 225 down to 45, so the cast loses nothing.
    const auto grey = static_cast<std::uint8_t>(255 - 15 * i);
    return {grey, grey, grey, 0};
}
