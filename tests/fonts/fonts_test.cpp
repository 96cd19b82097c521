// The faces courses name lay text out with Windows' widths: each has the advance widths of the
// face of that name, whatever face the machine gives it. At an em of 2048 pixels, the design
// grid of all three, a character's width in pixels is its advance width in design units.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

struct Advance {
    char character;
    int units;  // of 2048 an em
};

struct Face {
    const char* name;
    Advance advances[8];
};

// The faces' own advance widths, as their fonts' horizontal metrics give them.
const Face kFaces[] = {
    {"Arial", {{'M', 1706}, {'W', 1933}, {'i', 455}, {' ', 569}, {'a', 1139}, {'1', 1139},
               {'T', 1251}, {'|', 532}}},
    {"Times New Roman", {{'M', 1821}, {'W', 1933}, {'i', 569}, {' ', 512}, {'a', 909},
                         {'1', 1024}, {'T', 1251}, {'|', 410}}},
    {"Courier New", {{'M', 1229}, {'W', 1229}, {'i', 1229}, {' ', 1229}, {'a', 1229},
                     {'1', 1229}, {'T', 1229}, {'|', 1229}}},
};

class Fonts : public ::testing::Test {
protected:
    void SetUp() override { dc = CreateCompatibleDC(nullptr); }
    void TearDown() override { DeleteDC(dc); }
    // The face at an em of `em` pixels, selected into the context; deleted at the end.
    HFONT Select(const char* name, int em) {
        HFONT font = CreateFontA(-em, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, name);
        old = SelectObject(dc, font);
        return font;
    }
    void Deselect(HFONT font) {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(Fonts, EachFaceHasItsOwnAdvanceWidths) {
    for (const Face& face : kFaces) {
        HFONT font = Select(face.name, 2048);
        char name[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof name, name);
        EXPECT_STREQ(face.name, name);
        std::string text;
        int sum = 0;
        for (const Advance& advance : face.advances) {
            INT width = 0;
            const UINT c = static_cast<unsigned char>(advance.character);
            EXPECT_TRUE(GetCharWidth32A(dc, c, c, &width));
            EXPECT_EQ(advance.units, width) << face.name << " '" << advance.character << "'";
            text += advance.character;
            sum += advance.units;
        }
        // A line of them is as wide as their widths together: no kerning, no other face.
        SIZE size = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        EXPECT_EQ(sum, size.cx) << face.name;
        Deselect(font);
    }
}

}  // namespace
