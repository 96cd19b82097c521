// A passage's decorations as pixels on the box: the internals draw over a box made in this
// program, with spot lists set by hand and a fixed-pitch font so every character has its
// column; the arrow icons as edit.dll carries them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "edit/box_state.h"
#include "edit/painting.h"
#include "edit/spot_list.h"
#include "edit/spots.h"
#include "edit/tests/painting_fixture.h"
#include "edit/text_source.h"
#include "frame/module.h"
#include "frame/movable.h"

namespace {

TEST_F(Painting, ChosenAnswerWhiteOnBlackAndOnlyAnAnswerThatExistsAndHoldsCharacters) {
    Passage("XX XX XX\r\nsecond line\r\nthird");
    Spots(&Box.answerSpots, {{3, 5}, {6, 6}, {0, 0}, kUnrecordedSpot});
    SendMessageA(box, EM_SETSEL, 14, 14);  // the caret on line 1
    Paint();
    const Pixels plain = picture;
    EXPECT_TRUE(Pixel(X(3) + 1, Top(0), kWhite));

    Box.currentAnswer = 1;
    Paint();
    for (int x = X(3); x < X(5); ++x)
        EXPECT_TRUE(Pixel(x, Top(0), kBlack)) << x;
    EXPECT_GT(Count(kWhite, 0, 3, 4), 10);  // its characters
    EXPECT_EQ(kWhite, At(X(5), Top(0)));   // ends before hi
    EXPECT_TRUE(Pixel(X(2) + 1, Top(0), kWhite));

    // Empty spots (also one at the very start, whose last character would be -1), an
    // unrecorded entry and numbers the passage does not have paint nothing.
    for (int answer : {2, 3, 4, 7, -1}) {
        Box.currentAnswer = answer;
        Paint();
        EXPECT_TRUE(SamePixels(plain, picture)) << "answer " << answer;
    }
}

TEST_F(Painting, InsertionBoxesDarkWithTheirRulesAndTheKeyInYellow) {
    UseArrowIcons();
    Passage("a   b   c\r\n          \r\n          \r\n");
    Spots(&Box.answerSpots, {{0, 1}, {4, 5}, {8, 9}});
    Spots(&Box.insertBoxes, {{1, 3}, {5, 7}});
    Spots(&Box.arrowMarks, {{12, '7'}, {17, '6'}});  // line 1, columns 1 and 6

    const struct {
        int key;
        COLORREF box1, box2, answer1, answer2;
        bool yellowArrow;
    } cases[] = {
        {0, dark, dark, kWhite, kWhite, false},
        {2, dark, key, kWhite, key, true},
        {1, key, dark, key, kWhite, true},
        {5, dark, dark, kWhite, kWhite, true},  // no such spot: only the arrows show a key
    };
    for (const auto& c : cases) {
        Box.keyYellowBox = c.key;
        Paint();
        EXPECT_TRUE(Pixel(X(2), Top(0) + 5, c.box1)) << "key " << c.key << ": box 1";
        EXPECT_TRUE(Pixel(X(6), Top(0) + 5, c.box2)) << "key " << c.key << ": box 2";
        EXPECT_TRUE(Pixel(X(0) + 1, Top(0), c.answer1)) << "key " << c.key << ": answer 1";
        EXPECT_TRUE(Pixel(X(4) + 1, Top(0), c.answer2)) << "key " << c.key << ": answer 2";
        // The yellow arrow (column 1 of line 1): its outline where the shaft starts, its fill
        // after.
        const int yellowX = X(1), blackX = X(6), middle = Top(1) + kArrowMiddleRow;
        EXPECT_TRUE(Pixel(yellowX + kArrowShaftStart, middle, c.yellowArrow ? kBlack : kWhite))
            << "key " << c.key << ": the yellow arrow's outline";
        EXPECT_TRUE(Pixel(yellowX + kArrowShaftStart + 6, middle,
                          c.yellowArrow ? arrowYellow : kWhite))
            << "key " << c.key << ": the yellow arrow's fill";
        EXPECT_TRUE(Pixel(yellowX + kArrowShaftStart - 1, middle, kWhite))
            << "key " << c.key << ": before the yellow arrow";
        // The black arrow (column 6) always: from the shaft's start to the tip, the head from
        // its top row.
        EXPECT_TRUE(Pixel(blackX + kArrowShaftStart - 1, middle, kWhite)) << "key " << c.key;
        for (int x : {+kArrowShaftStart, 10, +kArrowHeadBase, +kArrowTip})
            EXPECT_TRUE(Pixel(blackX + x, middle, kBlack)) << "key " << c.key << ": column " << x;
        EXPECT_TRUE(Pixel(blackX + kArrowTip + 1, middle, kWhite)) << "key " << c.key;
        EXPECT_TRUE(Pixel(blackX + kArrowHeadBase, Top(1) + kArrowHeadTopRow, kBlack))
            << "key " << c.key;
        EXPECT_TRUE(Pixel(blackX + kArrowHeadBase, Top(1) + kArrowHeadTopRow - 1, kWhite))
            << "key " << c.key;
    }

    // A dark box's rules: white at its top and bottom rows, black two rows down, from its
    // first character to the right edge of its last.
    Box.keyYellowBox = 0;
    Paint();
    const struct { int row; COLORREF colour; } rows[] = {
        {kTopRuleRow, kWhite},    {kTopRuleRow + 1, dark},    {kInnerRuleRow, kBlack},
        {kInnerRuleRow + 1, dark}, {kBottomRuleRow - 1, dark}, {kBottomRuleRow, kWhite},
    };
    for (const auto& r : rows)
        EXPECT_TRUE(Pixel(X(2), Top(0) + r.row, r.colour)) << "row " << r.row;
    const int inner = Top(0) + kInnerRuleRow;
    EXPECT_TRUE(Pixel(X(1), inner, kBlack)) << "the box's first column";
    EXPECT_TRUE(Pixel(X(4) - 1, inner, kBlack)) << "the box's last column";
    EXPECT_TRUE(PixelNot(X(4), inner, kBlack)) << "behind the box";
    EXPECT_TRUE(PixelNot(X(1) - 1, inner, kBlack)) << "before the box";
}

TEST_F(Painting, ShadingUnderlinesAndBoldStrokes) {
    Passage("XXXXXXXXXX\r\n  ab      \r\n\r\nl  l");
    Spots(&Box.answerSpots, {{0, 5}});
    Spots(&Box.shadeSpots, {{3, 8}});
    Spots(&Box.underlineSpots, {{14, 15}});  // line 1, columns 2 and 3
    Paint(false);
    const Pixels control = picture;
    Paint();
    EXPECT_TRUE(Pixel(X(3) + 1, Top(0), grey));
    EXPECT_TRUE(Pixel(X(8) + 1, Top(0), grey));
    EXPECT_TRUE(Pixel(X(9) + 1, Top(0), kWhite));
    // The rule one pixel below the line, under the stretch alone.
    EXPECT_TRUE(Pixel(X(2), Top(1) + kBelowLineRow, kWhite));
    const int underline = Top(1) + kUnderlineRow;
    EXPECT_TRUE(Pixel(X(2), underline, kBlack)) << "the stretch's first column";
    EXPECT_TRUE(Pixel(X(4) - 1, underline, kBlack)) << "its last column";
    EXPECT_TRUE(Pixel(X(4), underline, kWhite)) << "behind it";
    EXPECT_TRUE(Pixel(X(2) - 1, underline, kWhite)) << "before it";

    // A shaded stretch that starts inside the chosen answer loses its grey.
    Box.currentAnswer = 1;
    Paint();
    EXPECT_TRUE(Pixel(X(3) + 1, Top(0), kBlack));
    EXPECT_TRUE(Pixel(X(6) + 1, Top(0), kWhite));

    // Bold: every stroke again one pixel to the right.
    Box.currentAnswer = 0;
    Spots(&Box.boldSpots, {{26, 26}});  // the first "l" of line 3
    Paint();
    const int before = CountIn(Columns(3, 0, 0, &control), kBlack);
    const int after = Count(kBlack, 3, 0, 0);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, before);
    for (int y = Top(3); y < Top(4); ++y)
        for (int x = X(0); x < X(1); ++x)
            if (control.At(x, y) == kBlack) {
                EXPECT_TRUE(Pixel(x, y, kBlack)) << "a stroke of the control's";
                EXPECT_TRUE(Pixel(x + 1, y, kBlack)) << "the stroke again, a pixel right";
            }
    EXPECT_TRUE(SamePixels(Columns(3, 3, 3, &control), Columns(3, 3, 3))) << "only the first l";
}

TEST_F(Painting, SpotsOutsideTheVisibleLinesAreSkippedWithThePixelsUnchanged) {
    // Forty lines with every kind of spot on each, some stretches running into the next line;
    // the box scrolled to the top, the middle and the end. The lines just above and below the
    // visible ones reach in (an icon downwards, an underline one pixel below its line).
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += "abcdefghij\r\n";  // line k starts at 12k
    UseArrowIcons();
    Passage(text.c_str());
    const int lines = 40;
    HGLOBAL* lists[] = {&Box.answerSpots, &Box.insertBoxes, &Box.underlineSpots,
                        &Box.boldSpots, &Box.shadeSpots, &Box.arrowMarks};
    for (HGLOBAL* list : lists)
        *list = NewSpotList(lines);
    for (int k = 0; k < lines; ++k) {
        const int s = 12 * k;
        SetSpot(Box.answerSpots, k + 1, {s, s + 2});
        SetSpot(Box.insertBoxes, k + 1, {s + 3, s + 4});
        SetSpot(Box.underlineSpots, k + 1, {s + 5, k % 3 ? s + 6 : s + 13});
        SetSpot(Box.boldSpots, k + 1, {s + 6, s + 7});
        SetSpot(Box.shadeSpots, k + 1, {s + 8, k % 2 ? s + 9 : s + 14});
        SetSpot(Box.arrowMarks, k + 1, {s + 1, k % 2 ? '6' : '7'});
    }
    Box.keyYellowBox = 21;
    const int scrolls[] = {0, 17, lines};
    for (int scroll : scrolls) {
        SendMessageA(box, EM_LINESCROLL, 0, -lines);
        SendMessageA(box, EM_LINESCROLL, 0, scroll);
        const int top = static_cast<int>(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0));
        Box.currentAnswer = top + 2;
        // The window's own paint decorates too: both paints with and both without the skip.
        PaintSkipsHiddenSpots = false;
        Paint();
        const Pixels everySpot = picture;
        PaintSkipsHiddenSpots = true;
        Paint();
        for (COLORREF drawn : {dark, grey, kBlack})
            EXPECT_GT(CountIn(everySpot, drawn), 10)
                << "scrolled " << scroll << ": " << Rrggbb(drawn) << " missing";
        EXPECT_TRUE(SamePixels(everySpot, picture))
            << "scrolled " << scroll << ": the skip changed the picture";
    }
}

TEST_F(Painting, ArrowsShowExactlyAsTheirIconsDrawnByDrawIcon) {
    // Black and yellow arrows over characters and over the key's yellow and a dark box, one
    // cut by the right margin, and with the box scrolled by a line, one reaching down from the
    // line above the first visible one.
    UseArrowIcons();
    Passage("");
    const int columns = (rect.right - rect.left) / charWidth - 1;  // a line short of the width
    const int stride = columns + 2;  // line k starts at stride * k
    std::string text;
    for (int line = 0; line < 12; ++line)
        text += std::string(columns, 'M') + "\r\n";
    Passage(text.c_str());
    const int lastColumn = columns - 1;
    const struct { int line, column, code; } marks[] = {
        {0, 1, '6'}, {0, 5, '7'}, {1, 3, '7'}, {2, 0, '6'}, {2, lastColumn, '7'}, {3, 2, '6'},
    };
    Box.arrowMarks = NewSpotList(static_cast<int>(std::size(marks)));
    for (size_t i = 0; i < std::size(marks); ++i)
        SetSpot(Box.arrowMarks, static_cast<int>(i) + 1,
                {stride * marks[i].line + marks[i].column, marks[i].code});
    Spots(&Box.insertBoxes, {{stride + 2, stride + 8}, {3 * stride, 3 * stride + 6}});
    Box.keyYellowBox = 1;  // the yellow arrows show
    for (int scroll : {0, 1}) {
        SendMessageA(box, EM_LINESCROLL, 0, scroll);
        Paint();
        const Pixels painted = picture;
        // The window's own paint decorates too: without the marks, the icons drawn after.
        HGLOBAL kept = Box.arrowMarks;
        Box.arrowMarks = nullptr;
        Paint(false);
        Box.arrowMarks = kept;
        HDC dc = GetDC(box);
        HRGN clip = CreateRectRgnIndirect(&rect);
        SelectClipRgn(dc, clip);
        for (const auto& mark : marks)
            DrawIcon(dc, X(mark.column), Top(mark.line - scroll),
                     LoadIconA(arrows, mark.code == '7' ? "arrowy" : "arrowbk"));
        ReleaseDC(box, dc);
        DeleteObject(clip);
        Grab();
        EXPECT_GT(CountIn(picture, arrowYellow), 100) << "scrolled " << scroll;
        EXPECT_TRUE(SamePixels(picture, painted))
            << "scrolled " << scroll << ": the arrows (found) differ from their icons (expected)";
    }
}

TEST_F(Painting, WrappedBoxAndALineTheRectangleCuts) {
    Passage("abXX\r\nXXcd\r\nxx\r\nyy\r\nzz");
    Spots(&Box.insertBoxes, {{2, 7}});
    Paint();
    // Characters white on the dark ground on both lines.
    EXPECT_TRUE(Pixel(X(2), Top(0) + 1, dark));
    EXPECT_TRUE(Pixel(X(0), Top(1) + 1, dark));
    EXPECT_GT(Count(kWhite, 0, 2, 3) - 2 * 2 * charWidth, 5);  // more than the two white rules
    EXPECT_GT(Count(kWhite, 1, 0, 1) - 2 * 2 * charWidth, 5);
    // First line: rules to the right margin; second: from the left margin to its last character.
    const int first = Top(0) + kInnerRuleRow, second = Top(1) + kInnerRuleRow;
    EXPECT_TRUE(Pixel(X(2), first, kBlack)) << "the box's first character";
    EXPECT_TRUE(Pixel(rect.right - 1, first, kBlack)) << "the right margin";
    EXPECT_TRUE(PixelNot(X(2) - 1, first, kBlack)) << "before the box";
    EXPECT_TRUE(Pixel(rect.left, second, kBlack)) << "the left margin";
    EXPECT_TRUE(Pixel(X(2) - 1, second, kBlack)) << "the box's last character";
    EXPECT_TRUE(PixelNot(X(2), second, kBlack)) << "behind the box";

    // Taller lines than the fixed height: the control's rectangle holds whole lines of 20
    // pixels, so the last line decorated at 16 pixels' distance is cut. It gets its rules but
    // no redrawn characters.
    std::string lines;
    for (char c = 'a'; c <= 'j'; ++c)
        lines += std::string(1, c) + c + "\r\n";  // line k starts at 4k
    Passage(lines.c_str(), PassageMode, 20);
    const int cutLine = (rect.bottom - rect.top) / 16;
    ASSERT_GE((rect.bottom - rect.top) % 16, 3) << "no line is cut";
    Spots(&Box.insertBoxes, {{4 * (cutLine - 2), 4 * (cutLine - 2) + 1},
                             {4 * cutLine, 4 * cutLine + 1}});
    Spots(&Box.shadeSpots, {{4 * cutLine, 4 * cutLine + 1}});
    Paint();
    EXPECT_TRUE(Pixel(X(0), Top(cutLine - 2) + 1, dark));
    EXPECT_TRUE(Pixel(X(0), Top(cutLine) + kInnerRuleRow, kBlack)) << "the cut line's rule";
    // (A display that shows the dark ground black cannot tell it from the text.)
    if (dark != kBlack) {
        EXPECT_EQ(0, Count(dark, cutLine, 0, 1));
    }
    EXPECT_EQ(0, Count(grey, cutLine, 0, 1));
}

// The chosen answer is painted last, over everything under it, and the key answer over the
// insertion boxes. Each row lays a decoration under an answer: alone it shows inside the
// answer's cells, and with the answer over it those cells look as they look with the answer
// alone. A 24-pixel font, so that the underline's rule (a pixel below the 16-pixel line) runs
// through the characters' cells: through their bodies or, where the baseline lies above it,
// their descenders.
TEST_F(Painting, TheAnswersCoverTheDecorationsUnderThem) {
    // "gjpy" (3..6) is the answer each row paints: chosen, or the key.
    const char* const text = "ab gjpy cd";
    const Spot kAnswer = {3, 7};
    const struct {
        const char* what;
        HGLOBAL EditBoxState::*list;  // the decoration's list
        Spot decoration;
        int chosen, key;              // answer 2 (3..6) chosen or shown as the key
    } rows[] = {
        {"chosen answer over an insertion box", &EditBoxState::insertBoxes, {4, 5}, 2, 0},
        {"chosen answer over an underlined stretch", &EditBoxState::underlineSpots, {3, 6}, 2, 0},
        {"chosen answer over a bold stretch", &EditBoxState::boldSpots, {4, 6}, 2, 0},
        {"chosen answer over the key answer", &EditBoxState::answerSpots, {0, 0}, 2, 2},
        // Insertion box 1 is not the key box: it is drawn dark, and the key yellow over it.
        {"key answer over an insertion box", &EditBoxState::insertBoxes, {4, 5}, 0, 2},
    };
    for (const auto& row : rows) {
        Passage(text, PassageMode, 24);
        Spots(&Box.answerSpots, {{0, 1}, kAnswer});
        const auto cells = [&] { return Cells(kAnswer.lo, kAnswer.hi); };
        Paint();
        const Pixels plain = cells();

        // The decoration alone (for the key row, the key alone) shows inside the cells.
        if (row.list != &EditBoxState::answerSpots)
            Spots(&(Box.*row.list), {row.decoration});
        Box.keyYellowBox = row.list == &EditBoxState::answerSpots ? row.key : 0;
        Paint();
        EXPECT_TRUE(PixelsDiffer(plain, cells()))
            << row.what << ": the decoration does not reach the answer";

        // The answer over it: the cells as with the answer alone.
        Box.currentAnswer = row.chosen;
        Box.keyYellowBox = row.key;
        Paint();
        const Pixels over = cells();
        if (row.list != &EditBoxState::answerSpots)
            FreeBlock(&(Box.*row.list));
        else
            Box.keyYellowBox = 0;
        Paint();
        const Pixels alone = cells();
        EXPECT_TRUE(PixelsDiffer(plain, alone)) << row.what << ": the answer is not drawn";
        EXPECT_TRUE(SamePixels(alone, over))
            << row.what << ": the decoration (found) shows through the answer (expected)";
    }
}

// While an answer shows the replace text, the marks among its own words have nothing to mark:
// none is drawn over the words that follow, and each is back on its words once they are. Each
// paint is compared with one without the insertion box.
TEST_F(Painting, MarksAmongReplacedWordsAreNotDrawnUntilTheWordsAreBack) {
    // "A |one two ]xy]| B c D.": the box ends the answer; "Z" for the answer's ten characters
    // would put it over the blank and "Z" in front of it.
    Passage("A one two xy B c D.");
    Spots(&Box.answerSpots, {{2, 12}});
    Spots(&Box.insertBoxes, {{10, 11}});
    ASSERT_EQ(1, StoreReplaceText("Z"));
    // The cells of characters from..to - 1 as painted, and as painted without the box.
    const auto withAndWithout = [&](int from, int to) {
        Paint();
        const Pixels with = Cells(from, to);
        const HGLOBAL boxes = Box.insertBoxes;
        Box.insertBoxes = nullptr;
        Paint();
        Box.insertBoxes = boxes;
        return std::make_pair(with, Cells(from, to));
    };
    auto onWords = withAndWithout(10, 12);
    ASSERT_TRUE(PixelsDiffer(onWords.first, onWords.second)) << "the box is not drawn on its words";

    SelectAnswer(1);
    ASSERT_EQ("A Z B c D.", WindowText(box));
    const auto replaced = withAndWithout(0, 9);
    EXPECT_TRUE(SamePixels(replaced.second, replaced.first)) << "a box with no words is drawn";

    SelectAnswer(0);
    ASSERT_EQ("A one two xy B c D.", WindowText(box));
    onWords = withAndWithout(10, 12);
    EXPECT_TRUE(PixelsDiffer(onWords.first, onWords.second)) << "the box is not back on its words";
    const auto beside = withAndWithout(0, 10);
    EXPECT_TRUE(SamePixels(beside.second, beside.first)) << "the box is drawn beside its words";
}

TEST_F(Painting, RangesOfTheBlueBoxAndTheClearCommandLeaveTheContextAsFound) {
    Passage("ab  cd", EssayMode);
    Paint(false);
    HDC dc = GetDC(box);
    HGDIOBJ font = SelectObject(dc, Box.boxFont);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ palette = GetCurrentObject(dc, OBJ_PAL);
    for (int style = StyleInsertBox; style <= StyleBlueBox; ++style) {
        DrawRange(dc, 2, 3, static_cast<RangeStyle>(style), FromControl);
        EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc)) << style;
        EXPECT_EQ(RGB(4, 5, 6), GetBkColor(dc)) << style;
        EXPECT_EQ(TRANSPARENT, GetBkMode(dc)) << style;
        EXPECT_EQ(Box.boxFont, GetCurrentObject(dc, OBJ_FONT)) << style;
        EXPECT_EQ(pen, GetCurrentObject(dc, OBJ_PEN)) << style;
        EXPECT_EQ(palette, GetCurrentObject(dc, OBJ_PAL)) << style;
    }
    SelectObject(dc, font);
    ReleaseDC(box, dc);
    Grab();
    EXPECT_TRUE(Pixel(X(2) + 1, Top(0) + 1, RGB(0, 255, 255))) << "the blue box went last";

    // Where the key yellow has no exact match (here two colours only) it comes from the key
    // palette, which is put away again with the context's own palette back in place.
    dc = GetDC(box);
    HDC mono = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateBitmap(200, 50, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(mono, bitmap);
    ASSERT_NE(kKey, GetNearestColor(mono, kKey));
    const HGDIOBJ monoPalette = GetCurrentObject(mono, OBJ_PAL);
    const COLORREF monoBackground = GetBkColor(mono);
    DrawRange(mono, 2, 3, StyleKey, FromControl);
    EXPECT_EQ(monoPalette, GetCurrentObject(mono, OBJ_PAL));
    EXPECT_EQ(monoBackground, GetBkColor(mono));
    SelectObject(mono, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mono);
    ReleaseDC(box, dc);

    // The clear command's range of a passage: an insertion box from the passage's text; an
    // empty selection (from = to + 1) draws nothing, also at the start of the text.
    Passage("ab  cd\r\nef");
    SendMessageA(box, EM_SETSEL, 8, 8);  // a position of -1 is the caret's, on line 1
    Paint(false);
    const Pixels plain = picture;
    dc = GetDC(box);
    DrawRange(dc, 0, -1, StyleInsertBox, FromPassage);
    DrawRange(dc, 3, 2, StyleInsertBox, FromPassage);
    Grab();
    EXPECT_TRUE(SamePixels(plain, picture)) << "an empty range drew";
    DrawRange(dc, 2, 3, StyleInsertBox, FromPassage);
    ReleaseDC(box, dc);
    Grab();
    EXPECT_TRUE(Pixel(X(2) + 1, Top(0) + 1, dark));
}

TEST_F(Painting, KeyPaletteAsListed) {
    HPALETTE palette = CreateKeyPalette();
    ASSERT_NE(nullptr, palette);
    PALETTEENTRY entries[17] = {};
    ASSERT_EQ(16u, GetPaletteEntries(palette, 0, 17, entries));
    const BYTE greys[] = {225, 210, 195, 180, 165, 150, 135, 120, 105, 90, 75, 60, 45};
    std::vector<PALETTEENTRY> expected = {{255, 255, 255, 0}, {254, 193, 93, 0}};
    for (BYTE g : greys)
        expected.push_back({g, g, g, 0});
    expected.push_back({0, 0, 0, PC_RESERVED});
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(expected[i].peRed, entries[i].peRed) << i;
        EXPECT_EQ(expected[i].peGreen, entries[i].peGreen) << i;
        EXPECT_EQ(expected[i].peBlue, entries[i].peBlue) << i;
        EXPECT_EQ(expected[i].peFlags, entries[i].peFlags) << i;
    }
    DeleteObject(palette);
}

}  // namespace
