// What the display shows at each depth, with a bare EDIT control and GDI calls and none of the
// extensions' code: the platform's part in what the pixel tests see (README, platform facts).
// The colours are read back off the screen, as a person would see them.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/pixel_checks.h"

namespace {

const COLORREF kKey = RGB(254, 193, 93), kDark = RGB(24, 24, 24);

class Display : public ::testing::Test {
protected:
    void SetUp() override {
        control = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "EDIT", "", WS_POPUP, 100,
                                  100, 120, 40, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, control);
        ShowWindow(control, SW_SHOWNOACTIVATE);
        UpdateWindow(control);
        HDC screen = GetDC(nullptr);
        bits = GetDeviceCaps(screen, BITSPIXEL);
        palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
        ReleaseDC(nullptr, screen);
    }
    void TearDown() override { DestroyWindow(control); }

    // The control's pixel kAt, kAt with an opaque text ground of `colour`, as the screen shows
    // it.
    static constexpr int kAt = 10;
    COLORREF Ground(HDC dc, COLORREF colour) {
        const RECT pixel = {kAt, kAt, kAt + 1, kAt + 1};
        SetBkColor(dc, colour);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &pixel, "", 0, nullptr);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        POINT at = {kAt, kAt};
        ClientToScreen(control, &at);
        HDC screen = GetDC(nullptr);
        const COLORREF shown = GetPixel(screen, at.x, at.y);
        ReleaseDC(nullptr, screen);
        return shown;
    }

    HWND control = nullptr;
    int bits = 0;
    bool palette = false;
};

TEST_F(Display, WhiteAndBlackShowAsThemselvesAndOtherColoursAtTheDepth) {
    HDC dc = GetDC(control);
    EXPECT_TRUE(PixelIs(kAt, kAt, RGB(255, 255, 255), Ground(dc, RGB(255, 255, 255))));
    EXPECT_TRUE(PixelIs(kAt, kAt, RGB(0, 0, 0), Ground(dc, RGB(0, 0, 0))));
    if (bits >= 24) {
        EXPECT_TRUE(PixelIs(kAt, kAt, kKey, Ground(dc, kKey))) << "the key yellow";
        EXPECT_TRUE(PixelIs(kAt, kAt, kDark, Ground(dc, kDark))) << "the dark ground";
    } else if (bits == 16) {
        // Five bits of red and blue, six of green, each widened again by its top bits.
        EXPECT_TRUE(PixelIs(kAt, kAt, RGB(255, 195, 90), Ground(dc, kKey))) << "the key yellow";
        EXPECT_TRUE(PixelIs(kAt, kAt, kDark, Ground(dc, kDark))) << "the dark ground";
    }
    ReleaseDC(control, dc);
}

// A display of 256 colours shows only the system palette's 20 static colours: the dark ground
// of an insertion box shows black, and a palette with the key yellow and greys, selected and
// realized, in the background or the foreground, shows its yellow as pure yellow and its
// dark greys as black.
TEST_F(Display, AtEightBitsOnlyTheStaticColoursShowRealizedPaletteOrNot) {
    if (!palette)
        GTEST_SKIP() << "a display of " << bits << " bits per pixel has no palette";
    HDC dc = GetDC(control);
    EXPECT_TRUE(PixelIs(kAt, kAt, RGB(0, 0, 0), Ground(dc, kDark))) << "the dark ground";
    EXPECT_TRUE(PixelIs(kAt, kAt, RGB(255, 255, 0), Ground(dc, kKey))) << "the key yellow";
    struct {
        WORD version, count;
        PALETTEENTRY entries[16];
    } key = {0x300, 16, {}};
    key.entries[0] = {255, 255, 255, 0};
    key.entries[1] = {254, 193, 93, 0};
    for (int i = 2; i < 15; ++i) {
        const BYTE grey = static_cast<BYTE>(255 - 15 * i);
        key.entries[i] = {grey, grey, grey, 0};
    }
    key.entries[15] = {0, 0, 0, PC_RESERVED};
    HPALETTE made = CreatePalette(reinterpret_cast<LOGPALETTE*>(&key));
    ASSERT_NE(nullptr, made);
    for (BOOL background : {TRUE, FALSE}) {
        HPALETTE old = SelectPalette(dc, made, background);
        RealizePalette(dc);
        EXPECT_TRUE(PixelIs(kAt, kAt, RGB(255, 255, 0), Ground(dc, PALETTEINDEX(1))))
            << "the key yellow of the palette, in the background: " << background;
        EXPECT_TRUE(PixelIs(kAt, kAt, RGB(0, 0, 0), Ground(dc, PALETTEINDEX(14))))
            << "its grey 45, in the background: " << background;
        SelectPalette(dc, old, FALSE);
        RealizePalette(dc);
    }
    DeleteObject(made);
    ReleaseDC(control, dc);
}

}  // namespace
