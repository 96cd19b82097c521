// Pixel checks that say where, what was expected and what was found:
// "x,y: got RRGGBB, expected RRGGBB", and for pictures the first pixels that differ.
//   EXPECT_TRUE(PixelIs(x, y, expected, found)) << "what the pixel is";
//   EXPECT_TRUE(SamePixels(expected, found)) << "what the picture is";
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A colour as RRGGBB (red first, as a person writes it), "outside" for a pixel off the picture.
inline std::string Rrggbb(COLORREF colour) {
    if (colour == CLR_INVALID)
        return "outside";
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

inline ::testing::AssertionResult PixelIs(int x, int y, COLORREF expected, COLORREF found) {
    if (found == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << x << "," << y << ": got " << Rrggbb(found)
                                         << ", expected " << Rrggbb(expected);
}

inline ::testing::AssertionResult PixelIsNot(int x, int y, COLORREF unexpected, COLORREF found) {
    if (found != unexpected && found != CLR_INVALID)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << x << "," << y << ": got " << Rrggbb(found)
                                         << ", expected anything but " << Rrggbb(unexpected);
}

// A rectangle of pixels as read off a window, row by row from its top left corner.
struct Pixels {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<COLORREF> colours;
    COLORREF At(int x, int y) const {
        if (x < left || y < top || x >= left + width || y >= top + height)
            return CLR_INVALID;
        return colours[static_cast<std::size_t>(y - top) * width + (x - left)];
    }
};

// The same pixels everywhere; otherwise the first few that differ, and how many do.
inline ::testing::AssertionResult SamePixels(const Pixels& expected, const Pixels& found) {
    if (expected.left != found.left || expected.top != found.top ||
        expected.width != found.width || expected.height != found.height)
        return ::testing::AssertionFailure()
               << "got " << found.width << "x" << found.height << " pixels at " << found.left
               << "," << found.top << ", expected " << expected.width << "x" << expected.height
               << " at " << expected.left << "," << expected.top;
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    int differ = 0;
    for (int y = expected.top; y < expected.top + expected.height; ++y)
        for (int x = expected.left; x < expected.left + expected.width; ++x)
            if (expected.At(x, y) != found.At(x, y) && ++differ <= 5)
                result << (differ > 1 ? "; " : "") << PixelIs(x, y, expected.At(x, y),
                                                              found.At(x, y)).message();
    if (differ == 0)
        return ::testing::AssertionSuccess();
    return result << (differ > 5 ? "; ..." : "") << " (" << differ << " of "
                  << expected.width * expected.height << " pixels differ)";
}

// Some pixel differs: something was drawn (or taken away) between the two.
inline ::testing::AssertionResult PixelsDiffer(const Pixels& a, const Pixels& b) {
    if (!SamePixels(a, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the " << a.width << "x" << a.height << " pixels at " << a.left << "," << a.top
           << " are the same in both, expected some to differ";
}
