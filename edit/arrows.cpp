// The arrows of a passage's arrow marks, drawn from edit's icons "ARROWBK" and "ARROWY".
#include "edit/box_state.h"
#include "edit/paint_geometry.h"
#include "edit/painting.h"
#include "frame/module.h"

namespace {
// An arrow icon's two images as its resource holds them. DrawIcon selects the icon's bitmaps
// into a memory context for every single arrow, which costs more than all the rest of a
// paint; the same pixels come from the resource's bits, found once a paint: the mask ANDed,
// then the colour image XORed.
struct IconImage {
    int found;  // 0 not looked for this paint, 1 found, -1 drawn by DrawIcon
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } colour;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } mask;
    const BYTE* colourBits;
    const BYTE* maskBits;
};
IconImage paintImages[2];

// Only where the bits show as DrawIcon shows them: icons of their own 32 pixels and a display
// of true colour (below 24 bits an icon's bitmap holds its colours as the display does, and
// a display with a palette maps them to its own).
bool FindIconImage(HDC dc, const char* name, IconImage* image) {
    // Asked once a box (and again after the display changes): under wine each question is a
    // round trip to the display driver, a tenth of a whole repaint.
    if (!Box.displayBits)
        Box.displayBits = GetDeviceCaps(dc, BITSPIXEL);
    if (Box.displayBits < 24 || GetSystemMetrics(SM_CXICON) != 32 ||
        GetSystemMetrics(SM_CYICON) != 32)
        return false;
    HRSRC group = FindResourceA(ModuleInstance, name, RT_GROUP_ICON);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(ModuleInstance, group)));
    if (!directory)
        return false;
    // A group of one image, as each arrow is, needs no choosing (which costs more than the
    // rest): the number of the image stands in its one directory entry.
    if (directory[4] != 1 || directory[5] != 0)
        return false;
    HRSRC one = FindResourceA(ModuleInstance, MAKEINTRESOURCEA(directory[18] | directory[19] << 8),
                              RT_ICON);
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(ModuleInstance, one)));
    if (!header || header->biSize != sizeof(BITMAPINFOHEADER) || header->biWidth != 32 ||
        header->biHeight != 64 || header->biBitCount > 8 || header->biCompression != BI_RGB ||
        header->biClrUsed > 256)
        return false;
    const int colours = header->biClrUsed ? header->biClrUsed : 1 << header->biBitCount;
    CopyMemory(&image->colour, header, sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
    image->colour.header.biHeight = 32;  // the colour rows; the mask's follow them
    image->colour.header.biSizeImage = 0;
    image->mask.header = image->colour.header;
    image->mask.header.biBitCount = 1;
    image->mask.header.biClrUsed = image->mask.header.biClrImportant = 2;
    image->mask.colours[1] = {255, 255, 255, 0};
    image->colourBits = reinterpret_cast<const BYTE*>(header) + sizeof(BITMAPINFOHEADER) +
                        colours * sizeof(RGBQUAD);
    // Rows of 32 pixels at up to 8 bits fill whole 32-bit words: no padding.
    image->maskBits = image->colourBits + 4 * header->biBitCount * 32;
    return true;
}

void DrawIconImage(HDC dc, int x, int y, const IconImage& image) {
    StretchDIBits(dc, x, y, 32, 32, 0, 0, 32, 32, image.maskBits,
                  reinterpret_cast<const BITMAPINFO*>(&image.mask), DIB_RGB_COLORS, SRCAND);
    StretchDIBits(dc, x, y, 32, 32, 0, 0, 32, 32, image.colourBits,
                  reinterpret_cast<const BITMAPINFO*>(&image.colour), DIB_RGB_COLORS, SRCINVERT);
}
}  // namespace

void DrawArrow(HDC dc, int pos, int code) {
    const char* name = ArrowIconName(code, Box.keyYellowBox);
    if (!Box.editWindow || !name)
        return;
    const Frame frame = ReadFrame();
    const int x = frame.rect.left + CharXOffset(dc, pos);
    const int y = TopOfLine(frame, LineOf(pos));
    IconImage& image = paintImages[code == '7'];
    const bool inPaint = PassageLockedForPaint();
    if (inPaint && !image.found)
        image.found = FindIconImage(dc, name, &image) ? 1 : -1;
    if (inPaint && image.found > 0) {
        DrawIconImage(dc, x, y, image);
        return;
    }
    HICON icon = LoadIconA(ModuleInstance, name);  // shared: not destroyed
    if (icon)
        DrawIcon(dc, x, y, icon);
}

void ForgetArrowImages() {
    paintImages[0].found = paintImages[1].found = 0;
}
