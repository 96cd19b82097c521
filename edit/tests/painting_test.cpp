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
#include "edit/text_source.h"
#include "edit/tests/box_fixture.h"
#include "tests/support/shown_colour.h"
#include "frame/module.h"
#include "frame/movable.h"

namespace {

// White and black show as themselves at every depth; the decorations' other colours are
// compared with what the box shows for them (Painting::Passage).
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
const COLORREF kDark = RGB(24, 24, 24), kGrey = RGB(202, 202, 202);
const COLORREF kKey = RGB(254, 193, 93), kArrowYellow = RGB(224, 192, 0);

// A top-down 32-bit image description.
BITMAPINFO TopDown(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

class Painting : public Internals {
protected:
    void TearDown() override {
        ModuleInstance = GetModuleHandleA(nullptr);
        if (arrows)
            FreeLibrary(arrows);
        Internals::TearDown();
    }

    // A box whose every character is charWidth wide, its lists empty, nothing chosen.
    HWND Passage(const char* text, int mode = PassageMode, int fontHeight = 16) {
        box = Make(mode, text, 120);
        EXPECT_NE(nullptr, box);
        DeleteObject(Box.boxFont);
        Box.boxFont = CreateFontA(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                  FIXED_PITCH | FF_MODERN, "Courier New");
        SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(Box.boxFont), TRUE);
        for (HGLOBAL* list : {&Box.answerSpots, &Box.insertBoxes, &Box.underlineSpots,
                              &Box.boldSpots, &Box.shadeSpots, &Box.arrowMarks})
            FreeBlock(list);
        Box.currentAnswer = 0;
        Box.keyYellowBox = 0;
        Box.lineHeight = 16;
        SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        HDC dc = GetDC(box);
        HGDIOBJ old = SelectObject(dc, Box.boxFont);
        SIZE one = {}, four = {};
        GetTextExtentPoint32A(dc, "M", 1, &one);
        GetTextExtentPoint32A(dc, "Mi.M", 4, &four);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        charWidth = one.cx;
        EXPECT_EQ(4 * charWidth, four.cx) << "the font is not of fixed pitch";
        dark = ShownColour(box, kDark);
        grey = ShownColour(box, kGrey);
        key = ShownColour(box, kKey);
        if (arrows)
            arrowYellow = DrawnIconYellow();
        return box;
    }
    static void Spots(HGLOBAL* list, std::initializer_list<Spot> spots) {
        FreeBlock(list);
        *list = NewSpotList(static_cast<int>(spots.size()));
        int i = 0;
        for (const Spot& spot : spots)
            SetSpot(*list, ++i, spot);
    }
    // The yellow arrow's fill as DrawIcon shows it here: below 24 bits per pixel the icon's
    // bitmap holds its colours at the display's depth before they reach the box.
    COLORREF DrawnIconYellow() {
        HDC dc = GetDC(box);
        DrawIcon(dc, 0, 0, LoadIconA(arrows, "arrowy"));
        const COLORREF yellow = GetPixel(dc, 10, 8);
        ReleaseDC(box, dc);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return yellow;
    }
    // Arrow icons come from edit.dll's resources.
    void UseArrowIcons() {
        arrows = LoadLibraryA("edit.dll");
        ASSERT_NE(nullptr, arrows);
        ModuleInstance = arrows;
    }

    // The control paints its text, then the decorations go over it on a context prepared as
    // the window procedure prepares it; the result is read back.
    void Paint(bool decorations = true) {
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (decorations) {
            HDC dc = GetDC(box);
            HRGN clip = CreateRectRgnIndirect(&rect);
            SelectClipRgn(dc, clip);
            HGDIOBJ font = SelectObject(dc, Box.boxFont);
            PaintDecorations(dc);
            SelectObject(dc, font);
            ReleaseDC(box, dc);
            DeleteObject(clip);
        }
        Grab();
    }
    void Grab() {
        RECT client;
        GetClientRect(box, &client);
        width = client.right;
        height = client.bottom;
        BITMAPINFO info = TopDown(width, height);
        void* bits = nullptr;
        HDC screen = GetDC(box);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* words = static_cast<const DWORD*>(bits);
        pixels.assign(static_cast<size_t>(width) * height, 0);
        for (int i = 0; i < width * height; ++i)
            pixels[i] = RGB(words[i] >> 16 & 0xFF, words[i] >> 8 & 0xFF, words[i] & 0xFF);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(box, screen);
    }
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return CLR_INVALID;
        return pixels[static_cast<size_t>(y) * width + x];
    }
    // The pixels of the cells of characters from..to - 1 of one line, where the control puts
    // them: from the left edge of `from` to that of `to`, as tall as the font's cell.
    std::vector<COLORREF> Cells(int from, int to) const {
        const LRESULT first = SendMessageA(box, EM_POSFROMCHAR, from, 0);
        const LRESULT behind = SendMessageA(box, EM_POSFROMCHAR, to, 0);
        EXPECT_EQ(HIWORD(first), HIWORD(behind)) << "not one line";
        HDC dc = GetDC(box);
        HGDIOBJ old = SelectObject(dc, Box.boxFont);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        std::vector<COLORREF> cells;
        for (int y = HIWORD(first); y < HIWORD(first) + metrics.tmHeight; ++y)
            for (int x = LOWORD(first); x < LOWORD(behind); ++x)
                cells.push_back(At(x, y));
        return cells;
    }
    // Left edge of a column and top of a line (the box is not scrolled).
    int X(int column) const { return rect.left + column * charWidth; }
    int Top(int line) const { return rect.top + 16 * line; }
    // Pixels of one colour in the cells of columns from..to of a line, of the last paint or
    // of an earlier one.
    int Count(COLORREF colour, int line, int from, int to) const {
        return CountIn(pixels, colour, line, from, to);
    }
    int CountIn(const std::vector<COLORREF>& image, COLORREF colour, int line, int from,
                int to) const {
        int n = 0;
        for (int y = Top(line); y < Top(line) + 16; ++y)
            for (int x = X(from); x < X(to + 1); ++x)
                n += image[static_cast<size_t>(y) * width + x] == colour;
        return n;
    }

    HWND box = nullptr;
    RECT rect = {};
    int charWidth = 0;
    COLORREF dark = kDark, grey = kGrey, key = kKey, arrowYellow = kArrowYellow;  // as shown
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    HMODULE arrows = nullptr;
};

TEST_F(Painting, ChosenAnswerWhiteOnBlackAndOnlyAnAnswerThatExistsAndHoldsCharacters) {
    Passage("XX XX XX\r\nsecond line\r\nthird");
    Spots(&Box.answerSpots, {{3, 5}, {6, 6}, {0, 0}, kUnrecordedSpot});
    SendMessageA(box, EM_SETSEL, 14, 14);  // the caret on line 1
    Paint();
    const std::vector<COLORREF> plain = pixels;
    EXPECT_EQ(kWhite, At(X(3) + 1, Top(0)));

    Box.currentAnswer = 1;
    Paint();
    for (int x = X(3); x < X(5); ++x)
        EXPECT_EQ(kBlack, At(x, Top(0))) << x;
    EXPECT_GT(Count(kWhite, 0, 3, 4), 10);  // its characters
    EXPECT_EQ(kWhite, At(X(5), Top(0)));   // ends before hi
    EXPECT_EQ(kWhite, At(X(2) + 1, Top(0)));

    // Empty spots (also one at the very start, whose last character would be -1), an
    // unrecorded entry and numbers the passage does not have paint nothing.
    for (int answer : {2, 3, 4, 7, -1}) {
        Box.currentAnswer = answer;
        Paint();
        EXPECT_TRUE(plain == pixels) << "answer " << answer;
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
        EXPECT_EQ(c.box1, At(X(2), Top(0) + 5)) << c.key;
        EXPECT_EQ(c.box2, At(X(6), Top(0) + 5)) << c.key;
        EXPECT_EQ(c.answer1, At(X(0) + 1, Top(0))) << c.key;
        EXPECT_EQ(c.answer2, At(X(4) + 1, Top(0))) << c.key;
        // The yellow arrow's outline starts 4 pixels right of its character, its fill after.
        EXPECT_EQ(c.yellowArrow ? kBlack : kWhite, At(X(1) + 4, Top(1) + 8)) << c.key;
        EXPECT_EQ(c.yellowArrow ? arrowYellow : kWhite, At(X(1) + 10, Top(1) + 8)) << c.key;
        EXPECT_EQ(kWhite, At(X(1) + 3, Top(1) + 8)) << c.key;
        // The black arrow always: shaft from 4 to the tip at 22, head from row 2 to 14.
        EXPECT_EQ(kWhite, At(X(6) + 3, Top(1) + 8)) << c.key;
        for (int x : {4, 10, 16, 22})
            EXPECT_EQ(kBlack, At(X(6) + x, Top(1) + 8)) << c.key << " column " << x;
        EXPECT_EQ(kWhite, At(X(6) + 23, Top(1) + 8)) << c.key;
        EXPECT_EQ(kBlack, At(X(6) + 16, Top(1) + 2)) << c.key;
        EXPECT_EQ(kWhite, At(X(6) + 16, Top(1) + 1)) << c.key;
    }

    // A dark box's rules: white at its top and bottom rows, black two rows down, from its
    // first character to the right edge of its last.
    Box.keyYellowBox = 0;
    Paint();
    const struct { int row; COLORREF colour; } rows[] = {
        {0, kWhite}, {1, dark}, {2, kBlack}, {3, dark}, {14, dark}, {15, kWhite},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.colour, At(X(2), Top(0) + r.row)) << r.row;
    EXPECT_EQ(kBlack, At(X(1), Top(0) + 2));
    EXPECT_EQ(kBlack, At(X(4) - 1, Top(0) + 2));
    EXPECT_NE(kBlack, At(X(4), Top(0) + 2));
    EXPECT_NE(kBlack, At(X(1) - 1, Top(0) + 2));
}

TEST_F(Painting, ShadingUnderlinesAndBoldStrokes) {
    Passage("XXXXXXXXXX\r\n  ab      \r\n\r\nl  l");
    Spots(&Box.answerSpots, {{0, 5}});
    Spots(&Box.shadeSpots, {{3, 8}});
    Spots(&Box.underlineSpots, {{14, 15}});  // line 1, columns 2 and 3
    Paint(false);
    const std::vector<COLORREF> control = pixels;
    Paint();
    EXPECT_EQ(grey, At(X(3) + 1, Top(0)));
    EXPECT_EQ(grey, At(X(8) + 1, Top(0)));
    EXPECT_EQ(kWhite, At(X(9) + 1, Top(0)));
    // The rule one pixel below the line, under the stretch alone.
    EXPECT_EQ(kWhite, At(X(2), Top(1) + 16));
    EXPECT_EQ(kBlack, At(X(2), Top(1) + 17));
    EXPECT_EQ(kBlack, At(X(4) - 1, Top(1) + 17));
    EXPECT_EQ(kWhite, At(X(4), Top(1) + 17));
    EXPECT_EQ(kWhite, At(X(2) - 1, Top(1) + 17));

    // A shaded stretch that starts inside the chosen answer loses its grey.
    Box.currentAnswer = 1;
    Paint();
    EXPECT_EQ(kBlack, At(X(3) + 1, Top(0)));
    EXPECT_EQ(kWhite, At(X(6) + 1, Top(0)));

    // Bold: every stroke again one pixel to the right.
    Box.currentAnswer = 0;
    Spots(&Box.boldSpots, {{26, 26}});  // the first "l" of line 3
    Paint();
    const int before = CountIn(control, kBlack, 3, 0, 0);
    const int after = Count(kBlack, 3, 0, 0);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, before);
    for (int y = Top(3); y < Top(4); ++y)
        for (int x = X(0); x < X(1); ++x)
            if (control[static_cast<size_t>(y) * width + x] == kBlack) {
                EXPECT_EQ(kBlack, At(x, y)) << x << "," << y;
                EXPECT_EQ(kBlack, At(x + 1, y)) << x << "," << y;
            }
    EXPECT_EQ(CountIn(control, kBlack, 3, 3, 3), Count(kBlack, 3, 3, 3)) << "only the first l";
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
        const std::vector<COLORREF> everySpot = pixels;
        PaintSkipsHiddenSpots = true;
        Paint();
        for (COLORREF drawn : {dark, grey, kBlack})
            EXPECT_GT(std::count(everySpot.begin(), everySpot.end(), drawn), 10)
                << scroll << ": " << std::hex << drawn << " missing";
        EXPECT_TRUE(everySpot == pixels) << scroll << ": the skip changed the picture";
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
        const std::vector<COLORREF> painted = pixels;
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
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), arrowYellow), 100) << scroll;
        EXPECT_TRUE(painted == pixels) << scroll << ": the arrows differ from their icons";
    }
}

TEST_F(Painting, WrappedBoxAndALineTheRectangleCuts) {
    Passage("abXX\r\nXXcd\r\nxx\r\nyy\r\nzz");
    Spots(&Box.insertBoxes, {{2, 7}});
    Paint();
    // Characters white on the dark ground on both lines.
    EXPECT_EQ(dark, At(X(2), Top(0) + 1));
    EXPECT_EQ(dark, At(X(0), Top(1) + 1));
    EXPECT_GT(Count(kWhite, 0, 2, 3) - 2 * 2 * charWidth, 5);  // more than the two white rules
    EXPECT_GT(Count(kWhite, 1, 0, 1) - 2 * 2 * charWidth, 5);
    // First line: rules to the right margin; second: from the left margin to its last character.
    EXPECT_EQ(kBlack, At(X(2), Top(0) + 2));
    EXPECT_EQ(kBlack, At(rect.right - 1, Top(0) + 2));
    EXPECT_NE(kBlack, At(X(2) - 1, Top(0) + 2));
    EXPECT_EQ(kBlack, At(rect.left, Top(1) + 2));
    EXPECT_EQ(kBlack, At(X(2) - 1, Top(1) + 2));
    EXPECT_NE(kBlack, At(X(2), Top(1) + 2));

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
    EXPECT_EQ(dark, At(X(0), Top(cutLine - 2) + 1));
    EXPECT_EQ(kBlack, At(X(0), Top(cutLine) + 2));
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
        const std::vector<COLORREF> plain = cells();

        // The decoration alone (for the key row, the key alone) shows inside the cells.
        if (row.list != &EditBoxState::answerSpots)
            Spots(&(Box.*row.list), {row.decoration});
        Box.keyYellowBox = row.list == &EditBoxState::answerSpots ? row.key : 0;
        Paint();
        EXPECT_TRUE(plain != cells()) << row.what << ": the decoration does not reach the answer";

        // The answer over it: the cells as with the answer alone.
        Box.currentAnswer = row.chosen;
        Box.keyYellowBox = row.key;
        Paint();
        const std::vector<COLORREF> over = cells();
        if (row.list != &EditBoxState::answerSpots)
            FreeBlock(&(Box.*row.list));
        else
            Box.keyYellowBox = 0;
        Paint();
        const std::vector<COLORREF> alone = cells();
        EXPECT_TRUE(plain != alone) << row.what << ": the answer is not drawn";
        EXPECT_TRUE(alone == over) << row.what << ": the decoration shows through the answer";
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
        const std::vector<COLORREF> with = Cells(from, to);
        const HGLOBAL boxes = Box.insertBoxes;
        Box.insertBoxes = nullptr;
        Paint();
        Box.insertBoxes = boxes;
        return std::make_pair(with, Cells(from, to));
    };
    auto onWords = withAndWithout(10, 12);
    ASSERT_TRUE(onWords.first != onWords.second) << "the box is not drawn on its words";

    SelectAnswer(1);
    ASSERT_EQ("A Z B c D.", WindowText(box));
    const auto replaced = withAndWithout(0, 9);
    EXPECT_TRUE(replaced.first == replaced.second) << "a box with no words is drawn";

    SelectAnswer(0);
    ASSERT_EQ("A one two xy B c D.", WindowText(box));
    onWords = withAndWithout(10, 12);
    EXPECT_TRUE(onWords.first != onWords.second) << "the box is not back on its words";
    const auto beside = withAndWithout(0, 10);
    EXPECT_TRUE(beside.first == beside.second) << "the box is drawn beside its words";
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
    EXPECT_EQ(RGB(0, 255, 255), At(X(2) + 1, Top(0) + 1));  // the blue box went last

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
    const std::vector<COLORREF> plain = pixels;
    dc = GetDC(box);
    DrawRange(dc, 0, -1, StyleInsertBox, FromPassage);
    DrawRange(dc, 3, 2, StyleInsertBox, FromPassage);
    Grab();
    EXPECT_TRUE(plain == pixels);
    DrawRange(dc, 2, 3, StyleInsertBox, FromPassage);
    ReleaseDC(box, dc);
    Grab();
    EXPECT_EQ(dark, At(X(2) + 1, Top(0) + 1));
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

// The arrow as the icons must show it, stated apart from the generator.
enum ArrowPixel { Outside, Edge, Inside };
ArrowPixel ArrowAt(int row, int col) {
    auto in = [](int r, int c) {
        const bool shaft = r >= 6 && r <= 10 && c >= 4 && c <= 16;
        const bool head = c >= 16 && c <= 22 && (r > 8 ? r - 8 : 8 - r) <= 22 - c;
        return shaft || head;
    };
    if (!in(row, col))
        return Outside;
    const bool edge = !in(row - 1, col) || !in(row + 1, col) || !in(row, col - 1) ||
                      !in(row, col + 1);
    return edge ? Edge : Inside;
}

std::vector<COLORREF> Image(HDC dc, HBITMAP bitmap, int rows) {
    BITMAPINFO info = TopDown(32, rows);
    std::vector<DWORD> words(32 * rows);
    EXPECT_EQ(rows, GetDIBits(dc, bitmap, 0, rows, words.data(), &info, DIB_RGB_COLORS));
    std::vector<COLORREF> colours;
    for (DWORD w : words)
        colours.push_back(RGB(w >> 16 & 0xFF, w >> 8 & 0xFF, w & 0xFF));
    return colours;
}

// The colour a bitmap compatible with the screen holds for `colour`, as an icon's bitmaps do:
// quantised, or one of the display's own, below 24 bits per pixel.
COLORREF Held(HDC dc, COLORREF colour) {
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 1);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetPixelV(memory, 0, 0, colour);
    SelectObject(memory, old);
    DeleteDC(memory);
    const COLORREF held = Image(dc, bitmap, 1)[0];
    DeleteObject(bitmap);
    return held;
}

TEST_F(PaintingDll, ArrowIconsShowTheArrowInTheirColours) {
    HDC dc = GetDC(nullptr);
    const struct { const char* name; COLORREF edge, inside; } icons[] = {
        {"arrowbk", kBlack, kBlack},
        {"arrowy", kBlack, Held(dc, kArrowYellow)},
    };
    for (const auto& icon : icons) {
        HICON handle = LoadIconA(module, icon.name);
        ASSERT_NE(nullptr, handle) << icon.name;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(handle, &info)) << icon.name;
        ASSERT_NE(nullptr, info.hbmColor) << icon.name;
        const std::vector<COLORREF> mask = Image(dc, info.hbmMask, 32);
        const std::vector<COLORREF> colour = Image(dc, info.hbmColor, 32);
        int mismatches = 0;
        for (int row = 0; row < 32; ++row)
            for (int col = 0; col < 32; ++col) {
                const ArrowPixel p = ArrowAt(row, col);
                const COLORREF wantMask = p == Outside ? kWhite : kBlack;
                const COLORREF wantColour =
                    p == Outside ? kBlack : p == Edge ? icon.edge : icon.inside;
                const size_t i = static_cast<size_t>(row) * 32 + col;
                if (mask[i] != wantMask || colour[i] != wantColour) {
                    ++mismatches;
                    ADD_FAILURE() << icon.name << " row " << row << " column " << col << ": mask "
                                  << std::hex << mask[i] << " colour " << colour[i];
                }
                if (mismatches > 5)
                    break;
            }
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
    ReleaseDC(nullptr, dc);
}

}  // namespace
