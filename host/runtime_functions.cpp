/*
 * Answers calls of the built-in functions by name. Each request comes down to either a character's
 * place, taken from the main window's control, or a colour. Points a script gives or gets are
 * relative to the presentation's origin, which is added before reading the screen and subtracted
 * from a character's corner. Failures return false with words in error.
 */
#include "host/runtime_functions.h"

#include "host/box_points.h"
#include "host/provided_values.h"

const std::vector<FunctionDescriptor>& RuntimeFunctions() {
    static const std::vector<FunctionDescriptor> functions = {
        {"Pixel", 'L', "II", "colour:=Pixel(x, y)"},
        {"CharPixel", 'L', "III", "colour:=CharPixel(character, dx, dy)"},
        {"Shown", 'L', "I", "colour:=Shown(0xRRGGBB)"},
        {"CharX", 'L', "I", "x:=CharX(character)"},
        {"CharY", 'L', "I", "y:=CharY(character)"},
    };
    return functions;
}

bool CallRuntimeFunction(Runtime& runtime, const std::string& name,
                         const std::vector<Value>& args, Value* result, std::string* error) {
    runtime.Pump(0);
    if (name == "CharX" || name == "CharY") {
        POINT corner = {};
        int lineHeight = 0;
        if (!CharacterPlace(runtime.mainWindow(), static_cast<long>(args[0].number), &corner,
                            &lineHeight, error))
            return false;
        // A corner at screen x 340 with the origin at 300 gives the script 40.
        const POINT origin = runtime.PresentationOrigin();
        *result = Value::Of(name == "CharX" ? corner.x - origin.x : corner.y - origin.y);
        return true;
    }
    COLORREF colour = CLR_INVALID;
    if (name == "Shown") {
        // Scripts put red in the high byte while a COLORREF has it in the low one, so 0xFF8000 is
        // passed on as 0x0080FF.
        const auto rgb = static_cast<std::uint32_t>(args[0].number);
        if (!ShownColour(runtime.presentationWindow(),
                         RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF), &colour, error))
            return false;
    } else {
        POINT at = runtime.PresentationOrigin();
        if (name == "CharPixel") {
            int lineHeight = 0;
            if (!CharacterPlace(runtime.mainWindow(), static_cast<long>(args[0].number), &at,
                                &lineHeight, error))
                return false;
        }
        // CharPixel has the character in front of its two offsets, so they start at args[1].
        const size_t first = name == "CharPixel" ? 1 : 0;
        HDC screen = GetDC(nullptr);
        colour = GetPixel(screen, at.x + static_cast<int>(args[first].number),
                          at.y + static_cast<int>(args[first + 1].number));
        ReleaseDC(nullptr, screen);
    }
    // GetPixel gives CLR_INVALID for a point it cannot read.
    if (colour == CLR_INVALID) {
        *error = "the point is off the screen";
        return false;
    }
    *result = Value::Of(Rgb(colour));
    return true;
}
