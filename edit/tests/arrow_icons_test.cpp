// The arrow icons as edit.dll carries them: the arrow's shape in each icon's colours, stated
// apart from the tool that makes them (tools/arrowicons.py).
#include <gtest/gtest.h>

#include <vector>

#include "edit/tests/painting_fixture.h"

namespace {

Pixels Image(HDC dc, HBITMAP bitmap, int rows) {
    BITMAPINFO info = TopDown(32, rows);
    std::vector<DWORD> words(32 * rows);
    EXPECT_EQ(rows, GetDIBits(dc, bitmap, 0, rows, words.data(), &info, DIB_RGB_COLORS));
    Pixels image = {0, 0, 32, rows, {}};
    for (DWORD w : words)
        image.colours.push_back(RGB(w >> 16 & 0xFF, w >> 8 & 0xFF, w & 0xFF));
    return image;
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
    const COLORREF held = Image(dc, bitmap, 1).At(0, 0);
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
        Pixels wantMask = {0, 0, 32, 32, {}}, wantColour = {0, 0, 32, 32, {}};
        for (int row = 0; row < 32; ++row)
            for (int col = 0; col < 32; ++col) {
                const ArrowPixel p = ArrowAt(row, col);
                wantMask.colours.push_back(p == Outside ? kWhite : kBlack);
                wantColour.colours.push_back(p == Outside ? kBlack
                                             : p == Edge  ? icon.edge
                                                          : icon.inside);
            }
        EXPECT_TRUE(SamePixels(wantMask, Image(dc, info.hbmMask, 32))) << icon.name << "'s mask";
        EXPECT_TRUE(SamePixels(wantColour, Image(dc, info.hbmColor, 32)))
            << icon.name << "'s colours";
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
    ReleaseDC(nullptr, dc);
}

}  // namespace
