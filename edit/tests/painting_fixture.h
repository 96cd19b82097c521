// The fixture of the pixel tests of a passage's decorations: a box made by the internals of the
// test program, a fixed-pitch font so that every character has its column, the spot lists set
// by hand, the decorations painted over the control's own painting as the window procedure
// paints them, and the box's pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "edit/box_state.h"
#include "edit/painting.h"
#include "edit/spot_list.h"
#include "edit/tests/box_fixture.h"
#include "frame/module.h"
#include "frame/movable.h"
#include "tests/support/pixel_checks.h"
#include "tests/support/shown_colour.h"

// White and black show as themselves at every depth; the decorations' other colours are
// compared with what the box shows for them.
inline const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
inline const COLORREF kDark = RGB(24, 24, 24), kGrey = RGB(202, 202, 202);
inline const COLORREF kKey = RGB(254, 193, 93), kArrowYellow = RGB(224, 192, 0);

// Rows of a decorated line, from its top: an insertion box's rules (at the top, two rows down
// and at the bottom of the 16-pixel line), the row just below the line and the underline's.
enum LineRow : int {
    kTopRuleRow = 0,
    kInnerRuleRow = 2,
    kBottomRuleRow = 15,
    kBelowLineRow = 16,
    kUnderlineRow = 17,
};
// The arrow of both icons, from the top left corner of its character (the icon's): the shaft
// fills rows 6 to 10 from column 4; the head's base stands on column 16 from row 2 to row 14,
// its tip at column 22 of row 8.
enum ArrowGeometry : int {
    kArrowShaftStart = 4,
    kArrowShaftTopRow = 6,
    kArrowShaftBottomRow = 10,
    kArrowHeadBase = 16,
    kArrowHeadTopRow = 2,
    kArrowHeadBottomRow = 14,
    kArrowTip = 22,
    kArrowMiddleRow = 8,
};

// The arrow as the icons must show it, stated apart from the generator.
enum ArrowPixel { Outside, Edge, Inside };
inline ArrowPixel ArrowAt(int row, int col) {
    auto in = [](int r, int c) {
        const bool shaft = r >= kArrowShaftTopRow && r <= kArrowShaftBottomRow &&
                           c >= kArrowShaftStart && c <= kArrowHeadBase;
        const int fromMiddle = r > kArrowMiddleRow ? r - kArrowMiddleRow : kArrowMiddleRow - r;
        const bool head = c >= kArrowHeadBase && c <= kArrowTip && fromMiddle <= kArrowTip - c;
        return shaft || head;
    };
    if (!in(row, col))
        return Outside;
    const bool edge = !in(row - 1, col) || !in(row + 1, col) || !in(row, col - 1) ||
                      !in(row, col + 1);
    return edge ? Edge : Inside;
}

// A top-down 32-bit image description.
inline BITMAPINFO TopDown(int width, int height) {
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
        arrows = nullptr;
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
        const COLORREF yellow = GetPixel(dc, 10, kArrowMiddleRow);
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
    // The box's client area as it shows now, into `picture`.
    void Grab() {
        RECT client;
        GetClientRect(box, &client);
        const int width = client.right, height = client.bottom;
        BITMAPINFO info = TopDown(width, height);
        void* bits = nullptr;
        HDC screen = GetDC(box);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* words = static_cast<const DWORD*>(bits);
        picture = {0, 0, width, height, {}};
        picture.colours.resize(static_cast<size_t>(width) * height);
        for (int i = 0; i < width * height; ++i)
            picture.colours[i] = RGB(words[i] >> 16 & 0xFF, words[i] >> 8 & 0xFF, words[i] & 0xFF);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(box, screen);
    }
    COLORREF At(int x, int y) const { return picture.At(x, y); }
    // Checks of one pixel of the last picture: "x,y: got RRGGBB, expected RRGGBB".
    ::testing::AssertionResult Pixel(int x, int y, COLORREF expected) const {
        return PixelIs(x, y, expected, At(x, y));
    }
    ::testing::AssertionResult PixelNot(int x, int y, COLORREF unexpected) const {
        return PixelIsNot(x, y, unexpected, At(x, y));
    }
    // The pixels of the cells of characters from..to - 1 of one line, where the control puts
    // them: from the left edge of `from` to that of `to`, as tall as the font's cell.
    Pixels Cells(int from, int to) const {
        const LRESULT first = SendMessageA(box, EM_POSFROMCHAR, from, 0);
        const LRESULT behind = SendMessageA(box, EM_POSFROMCHAR, to, 0);
        EXPECT_EQ(HIWORD(first), HIWORD(behind)) << "not one line";
        HDC dc = GetDC(box);
        HGDIOBJ old = SelectObject(dc, Box.boxFont);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        return Part(LOWORD(first), HIWORD(first), LOWORD(behind) - LOWORD(first),
                    metrics.tmHeight);
    }
    // A rectangle of the last picture, or of an earlier one.
    Pixels Part(int left, int top, int width, int height, const Pixels* of = nullptr) const {
        const Pixels& image = of ? *of : picture;
        Pixels part = {left, top, width, height, {}};
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                part.colours.push_back(image.At(x, y));
        return part;
    }
    // Left edge of a column and top of a line (the box is not scrolled).
    int X(int column) const { return rect.left + column * charWidth; }
    int Top(int line) const { return rect.top + 16 * line; }
    // The cells of columns from..to of a line.
    Pixels Columns(int line, int from, int to, const Pixels* of = nullptr) const {
        return Part(X(from), Top(line), X(to + 1) - X(from), 16, of);
    }
    // Pixels of one colour in a rectangle, of the last paint or of an earlier one.
    static int CountIn(const Pixels& part, COLORREF colour) {
        int n = 0;
        for (COLORREF c : part.colours)
            n += c == colour;
        return n;
    }
    int Count(COLORREF colour, int line, int from, int to) const {
        return CountIn(Columns(line, from, to), colour);
    }

    HWND box = nullptr;
    RECT rect = {};
    int charWidth = 0;
    COLORREF dark = kDark, grey = kGrey, key = kKey, arrowYellow = kArrowYellow;  // as shown
    Pixels picture;
    HMODULE arrows = nullptr;
};
