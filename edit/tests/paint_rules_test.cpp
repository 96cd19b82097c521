// The window-free painting rules: the looks of the range styles, the characters a line writes
// and which spots the passage passes paint.
#include <gtest/gtest.h>

#include <vector>

#include "edit/paint_rules.h"

namespace {

// Only the first ruleCount entries of the look are read. As a vector, their number, order and
// offsets are checked in one comparison, and a style without rules gives an empty one.
std::vector<int> RuleOffsets(const StyleLook& look) {
    std::vector<int> offsets;
    for (int i = 0; i < look.ruleCount; ++i)
        offsets.push_back(look.rules[i].offset);
    return offsets;
}

TEST(PaintRules, StylesLookAsTheCourseShowsThem) {
    const std::uint32_t black = Rgb(0, 0, 0), white = Rgb(255, 255, 255);
    // The rule offsets belong to the 16 passed to LookOfStyle below and stand in stored order: the
    // insertion box's bottom rule at 15 comes before its inner one at 2. The last two rows, 0 and
    // 8, are no styles and must leave background and text alone.
    const struct {
        int style;
        Background background;
        std::uint32_t backgroundColour;
        bool writesText;
        std::uint32_t textColour;
        bool twice;
        std::vector<int> rules;
    } cases[] = {
        {StyleInsertBox, Background::Opaque, Rgb(24, 24, 24), true, white, false, {0, 15, 2}},
        {StyleUnderline, Background::Unchanged, 0, false, black, false, {17}},
        {StyleBold, Background::Transparent, 0, true, black, true, {}},
        {StyleShade, Background::Opaque, Rgb(202, 202, 202), true, black, false, {}},
        {StyleAnswer, Background::Opaque, black, true, white, false, {}},
        {StyleKey, Background::OpaqueKey, kKeyYellow, true, black, false, {}},
        {StyleBlueBox, Background::OpaqueNearest, Rgb(0, 255, 255), true, black, false, {}},
        {0, Background::Unchanged, 0, false, black, false, {}},
        {8, Background::Unchanged, 0, false, black, false, {}},
    };
    for (const auto& c : cases) {
        const StyleLook look = LookOfStyle(c.style, 16, kWrittenColours);
        EXPECT_EQ(c.background, look.background) << c.style;
        // For the other backgrounds the table's colour is not compared, the key style's kKeyYellow
        // included.
        if (c.background == Background::Opaque || c.background == Background::OpaqueNearest) {
            EXPECT_EQ(c.backgroundColour, look.backgroundColour) << c.style;
        }
        EXPECT_EQ(c.writesText, look.writesText) << c.style;
        // A style that writes no text may carry whatever text colour it likes; the black in its
        // row is a filler.
        if (c.writesText) {
            EXPECT_EQ(c.textColour, look.textColour) << c.style;
        }
        EXPECT_EQ(c.twice, look.writesTwice) << c.style;
        EXPECT_EQ(c.style == StyleBlueBox, look.boxFont) << c.style;
        EXPECT_EQ(c.rules, RuleOffsets(look)) << c.style;
    }
    // The insertion box's top and bottom rules white, the inner one black.
    const StyleLook box = LookOfStyle(StyleInsertBox, 16, kWrittenColours);
    EXPECT_EQ(white, box.rules[0].colour);
    EXPECT_EQ(white, box.rules[1].colour);
    EXPECT_EQ(black, box.rules[2].colour);
    EXPECT_EQ(black, LookOfStyle(StyleUnderline, 16, kWrittenColours).rules[0].colour);
}

TEST(PaintRules, LinesAndTheCharactersTheyWrite) {
    EXPECT_EQ(10 + 16 * 3, LineTop(10, 16, 5, 2));
    EXPECT_EQ(10 - 16 * 2, LineTop(10, 16, 0, 2));  // above the first visible line

    // 300 rows from 0: 18 whole lines, the 19th cut.
    const struct { int y; bool fits; } lines[] = {
        {0, true}, {17 * 16, true}, {18 * 16, false}, {-16, false}, {-1, false}, {284, true},
        {285, false},
    };
    // A line fits only when all its 16 rows lie within 0 to 300: from 284 it ends exactly at 300
    // and fits, from 285 it would need one row more.
    for (const auto& l : lines)
        EXPECT_EQ(l.fits, LineFits(l.y, 16, 0, 300)) << l.y;

    const char text[] = "ab\r\ncd";
    // Both ends of a piece are inclusive, so an empty one has its end before its start. In this
    // text the break takes positions 2 and 3: asking for 0..3 steps back over both to 0..1, and
    // asking for 2..3 leaves 2..1.
    const struct { int from, to; Piece piece; } pieces[] = {
        {0, 1, {0, 1}},
        {0, 3, {0, 1}},    // the line break is not written
        {1, 2, {1, 1}},
        {2, 3, {2, 1}},    // nothing but the break: empty
        {4, 5, {4, 5}},
        {4, 99, {4, 5}},   // cut back to the last character
        {-3, 0, {0, 0}},
        {5, 4, {5, 4}},
    };
    for (const auto& p : pieces) {
        const Piece piece = WritablePiece(text, 6, p.from, p.to);
        EXPECT_EQ(p.piece.from, piece.from) << p.from << ".." << p.to;
        EXPECT_EQ(p.piece.to, piece.to) << p.from << ".." << p.to;
    }
}

TEST(PaintRules, WhichSpotsArePainted) {
    // The two kinds read hi differently. An answer ends before it, so 3,7 paints 3..6 and 3,3
    // nothing; a stretch includes it, so 3,3 is one character and only 3,2 is empty.
    const struct { Spot spot; bool answerPainted; int answerTo; bool stretchPainted; } spots[] = {
        {{3, 7}, true, 6, true},
        {{3, 4}, true, 3, true},
        {{3, 3}, false, 0, true},     // an empty answer spot; a one-character stretch
        {{3, 2}, false, 0, false},
        {kUnrecordedSpot, false, 0, false},
    };
    for (const auto& s : spots) {
        const Piece answer = AnswerPiece(s.spot);
        EXPECT_EQ(s.answerPainted, answer.to >= answer.from) << s.spot.lo << "," << s.spot.hi;
        // For a spot that is not painted only the emptiness of the piece counts, not where its
        // ends lie.
        if (s.answerPainted) {
            EXPECT_EQ(s.spot.lo, answer.from);
            EXPECT_EQ(s.answerTo, answer.to);
        }
        const Piece stretch = StretchPiece(s.spot);
        EXPECT_EQ(s.stretchPainted, stretch.to >= stretch.from) << s.spot.lo << "," << s.spot.hi;
    }

    // Here hi belongs to the answer, although AnswerPiece stops one character before it: 7 is held
    // by 3,7 but not painted as part of it. An empty answer has to be ruled out separately, since
    // 5 would otherwise lie within 5..5.
    const struct { Spot answer; int a, b; int holds; } overlaps[] = {
        {{3, 7}, 3, 3, 1}, {{3, 7}, 7, 7, 1},   // hi counts
        {{3, 7}, 0, 3, 1}, {{3, 7}, 5, 20, 1},  // one end inside is enough
        {{3, 7}, 8, 9, 0}, {{3, 7}, 0, 2, 0},
        {{3, 7}, 0, 20, 0},                     // around it: the answer is painted over it
        {{5, 5}, 5, 5, 0},                      // an empty answer covers nothing
        {kUnrecordedSpot, -1, -1, 0},
    };
    for (const auto& o : overlaps)
        EXPECT_EQ(o.holds, AnswerHolds(o.answer, o.a, o.b)) << o.answer.lo << "," << o.answer.hi
                                                            << " " << o.a << "," << o.b;

    // Answers are numbered from 1, which leaves 0 free to mean that the key names none, as with 4
    // of 3 or any key when there are no answers.
    const struct { int key, count, number; } keys[] = {
        {0, 3, 0}, {1, 3, 1}, {3, 3, 3}, {4, 3, 0}, {-1, 3, 0}, {1, 0, 0},
    };
    for (const auto& k : keys)
        EXPECT_EQ(k.number, KeyAnswerNumber(k.key, k.count)) << k.key << " of " << k.count;
}

TEST(PaintRules, ArrowCodesAndTheirIcons) {
    // The code is the character that followed "^" in the markup. A '6' has its icon whatever the
    // key, while a '7' has one only with a key other than 0; -1 is enough, though KeyAnswerNumber
    // finds no answer for it.
    const struct { int code, key; const char* icon; } arrows[] = {
        {'6', 0, "arrowbk"}, {'6', 2, "arrowbk"}, {'7', 0, nullptr}, {'7', 2, "arrowy"},
        {'7', -1, "arrowy"}, {'5', 2, nullptr}, {0, 2, nullptr},
    };
    for (const auto& a : arrows) {
        const char* icon = ArrowIconName(a.code, a.key);
        if (a.icon)
            EXPECT_STREQ(a.icon, icon) << a.code << " key " << a.key;
        else
            EXPECT_EQ(nullptr, icon) << a.code << " key " << a.key;
    }
}

TEST(PaintRules, KeyPaletteEntries) {
    const int greys[] = {225, 210, 195, 180, 165, 150, 135, 120, 105, 90, 75, 60, 45};
    // The expected palette is white, the key yellow, thirteen greys falling by 15 from 225 to 45,
    // and black, sixteen entries in all. Only the closing black carries the reserved flag.
    std::vector<std::vector<int>> expected = {{255, 255, 255, 0}, {254, 193, 93, 0}};
    for (int g : greys)
        expected.push_back({g, g, g, 0});
    expected.push_back({0, 0, 0, kReservedEntry});
    // This has to stop the test on a mismatch, because the loop below indexes the expected list up
    // to kKeyPaletteSize.
    ASSERT_EQ(static_cast<size_t>(kKeyPaletteSize), expected.size());
    for (int i = 0; i < kKeyPaletteSize; ++i) {
        const PaletteColour c = KeyPaletteEntry(i);
        EXPECT_EQ(expected[i], (std::vector<int>{c.red, c.green, c.blue, c.flags})) << i;
    }
}

// A paint reads the starts of the lines it can reach once; what lies outside them is asked of
// the control. Line 5 holds 100..129, line 6 130..131 (an empty line: its break only), line 7
// 132..159; where line 8 ends is not known.
TEST(PaintRules, KnownLinesAnswerOnlyWhatTheyHold) {
    const int starts[] = {100, 130, 132, 160};
    const KnownLines lines = {5, 3, starts};
    const struct {
        int pos, line;
    } lineOf[] = {{-1, -1}, {0, -1},   {99, -1},  {100, 5}, {129, 5}, {130, 6},
                  {131, 6}, {132, 7},  {159, 7},  {160, -1}, {5000, -1}};
    for (const auto& c : lineOf)
        EXPECT_EQ(c.line, KnownLineOf(lines, c.pos)) << "position " << c.pos;
    const struct {
        int line, start;
    } lineStart[] = {{-1, -1}, {4, -1}, {5, 100}, {6, 130}, {7, 132}, {8, 160}, {9, -1}};
    for (const auto& c : lineStart)
        EXPECT_EQ(c.start, KnownLineStart(lines, c.line)) << "line " << c.line;

    // With a count of 0 nothing is known, not even the start of the first line, although the array
    // still holds 100 there.
    const KnownLines none = {0, 0, starts};
    EXPECT_EQ(-1, KnownLineOf(none, 100));
    EXPECT_EQ(-1, KnownLineStart(none, 0));
}
}  // namespace
