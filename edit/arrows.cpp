// The arrows of a passage's arrow marks, drawn from edit's icons "ARROWBK" and "ARROWY"; the
// black arrow in the window's text colour where that is not black.
#include "edit/box_state.h"
#include "edit/paint_geometry.h"
#include "edit/painting.h"
#include "frame/module.h"

namespace {
// An arrow icon's two images as its resource holds them. DrawIcon selects the icon's bitmaps
// into a memory context for every single arrow, which costs more than all the rest of a
// paint; the same pixels come from the resource's bits, found once a paint: the mask ANDed,
// then the colour image XORed. The mask alone draws the arrow in any one colour.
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

// The bits show as DrawIcon shows them only for icons of their own 32 pixels on a display of
// true colour (below 24 bits an icon's bitmap holds its colours as the display does, and a
// display with a palette maps them to its own).
bool BitsShowAsDrawIcon(HDC dc) {
    // Asked once a box (and again after the display changes): under wine each question is a
    // round trip to the display driver, a tenth of a whole repaint.
    if (!Box.displayBits)
        Box.displayBits = GetDeviceCaps(dc, BITSPIXEL);
    return Box.displayBits >= 24 && GetSystemMetrics(SM_CXICON) == 32 &&
           GetSystemMetrics(SM_CYICON) == 32;
}

bool FindIconImage(const char* name, IconImage* image) {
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

// The icon's shape in one colour, as large as DrawIcon draws icons: the mask ANDed clears the
// arrow's pixels and leaves the others; the mask again, its arrow in the colour and the rest
// black, ORed, fills the cleared pixels alone. At every depth the colour shows as the
// control's text of that colour shows.
void DrawIconShapeIn(HDC dc, int x, int y, const IconImage& image, COLORREF colour) {
    const int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
    auto stencil = image.mask;
    stencil.colours[0] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    stencil.colours[1] = {0, 0, 0, 0};
    StretchDIBits(dc, x, y, width, height, 0, 0, 32, 32, image.maskBits,
                  reinterpret_cast<const BITMAPINFO*>(&image.mask), DIB_RGB_COLORS, SRCAND);
    StretchDIBits(dc, x, y, width, height, 0, 0, 32, 32, image.maskBits,
                  reinterpret_cast<const BITMAPINFO*>(&stencil), DIB_RGB_COLORS, SRCPAINT);
}
}  // namespace

void DrawArrow(HDC dc, int pos, int code) {
    const char* name = ArrowIconName(code, Box.keyYellowBox);
    if (!Box.editWindow || !name)
        return;
    const Frame frame = ReadFrame();
    const int x = frame.rect.left + CharXOffset(dc, pos);
    const int y = TopOfLine(frame, LineOf(pos));
    const WindowColours colours = DrawingColours(dc);
    const bool inTextColour = ArrowTakesTextColour(code, colours);
    // Within a paint each icon's bits are looked for once. Outside a paint DrawIcon draws the
    // icon as it is, and only an arrow in the text colour needs the bits.
    const bool inPaint = PassageLockedForPaint();
    IconImage outsidePaint = {};
    IconImage& image = inPaint ? paintImages[code == '7'] : outsidePaint;
    if (!image.found && (inPaint || inTextColour))
        image.found = (inTextColour || BitsShowAsDrawIcon(dc)) && FindIconImage(name, &image)
                          ? 1
                          : -1;
    if (image.found > 0 && inTextColour) {
        DrawIconShapeIn(dc, x, y, image, colours.text);
        return;
    }
    if (image.found > 0) {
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
