/*
 * Turns the measured DisplayFacts into five report lines, each built by its own function from the
 * facts alone. A function returns early for the harmless case and raises the verdict only past
 * that point: Fail when 640 by 480 cannot be had, Warn for several displays or a shallow or
 * unmeasured depth. The mode and colour scheme lines only inform.
 */
#include "coursecheck/display_rules.h"

namespace {

std::string Size(int width, int height) {
    return std::to_string(width) + " by " + std::to_string(height);
}

// Relative luminance of 0xRRGGBB, in thousandths; rough, enough to tell dark from light.
int Lightness(std::uint32_t colour) {
    // The weights add up to 1000, so black gives 0, white 1000 and pure blue, 0x0000FF, gives 255
    // * 72 / 255 = 72.
    const int red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
    return (red * 213 + green * 715 + blue * 72) / 255;
}

std::string Hex(std::uint32_t colour) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    // Six digits, highest first: the shift runs 20, 16, down to 0, so leading zeros are kept and
    // 0x00FF00 gives "#00FF00".
    for (int shift = 20; shift >= 0; shift -= 4)
        text += digits[colour >> shift & 0xF];
    return text;
}

CheckLine ModeLine(const DisplayFacts& facts) {
    CheckLine line;
    line.subject = "display";
    line.text = Size(facts.width, facts.height) + " at " + std::to_string(facts.bitsPerPixel) +
                " bits per pixel";
    // 0 and 1 stand for the hardware's default rate, not for a frequency, so neither is shown as
    // one.
    if (facts.refreshRate > 1)
        line.text += ", " + std::to_string(facts.refreshRate) + " Hz";
    return line;
}

CheckLine SwitchLine(const DisplayFacts& facts) {
    CheckLine line;
    line.subject = "640 by 480";
    const std::string depth = std::to_string(facts.bitsPerPixel) + " bits per pixel";
    // This comes before switchMode is looked at: no search was made at this size, and its -1 would
    // read as a failure.
    if (facts.width == 640 && facts.height == 480) {
        line.text = "the screen is 640 by 480 already: Vidlaunch leaves the display as it is";
        return line;
    }
    if (facts.switchMode >= 0) {
        line.text = "the display can be set to 640 by 480 at " + depth +
                    " (tested, not set): Vidlaunch will switch to it and back";
        return line;
    }
    line.verdict = Verdict::Fail;
    line.text = "no 640 by 480 mode at " + depth;
    // Separates a mode that is listed but refused from one that is not listed at all; the count is
    // of listed entries, so several refresh rates of one mode can each add to it.
    if (facts.refusedModes)
        line.text += " that the display accepts (" + std::to_string(facts.refusedModes) +
                     " listed, refused when tested)";
    line.text += ": Vidlaunch will show \"Could not switch display mode!\" (title \"Vidlaunch "
                 "Windows Application\") and the course will run at " +
                 Size(facts.width, facts.height) + ". ";
    if (!facts.otherDepthsWith640.empty()) {
        std::string depths;
        // Joins the depths as a sentence does: 8, 16 and 32 give "8, 16 or 32", two give "16 or
        // 32", and a single one stands alone.
        for (size_t i = 0; i < facts.otherDepthsWith640.size(); ++i)
            depths += (i ? (i + 1 == facts.otherDepthsWith640.size() ? " or " : ", ") : "") +
                      std::to_string(facts.otherDepthsWith640[i]);
        line.text += "The display has 640 by 480 at " + depths +
                     " bits per pixel: set that colour depth in the display settings, or install "
                     "the display adapter's own driver";
    } else {
        line.text += "Install the display adapter's own driver (a standard driver often "
                     "offers no 640 by 480)";
    }
    return line;
}

CheckLine DisplaysLine(const DisplayFacts& facts) {
    CheckLine line;
    line.subject = "displays";
    // Also takes in 0, which the system returns when it cannot count the displays.
    if (facts.displays <= 1) {
        line.text = "one";
        return line;
    }
    line.verdict = Verdict::Warn;
    line.text = std::to_string(facts.displays) + " displays: Vidlaunch switches only the main one (" +
                (facts.mainDisplay.empty() ? std::string("the one") : facts.mainDisplay) +
                ", with its top left corner at " + std::to_string(facts.mainLeft) + ", " +
                std::to_string(facts.mainTop) +
                "). The course runtime's window must be on that display; move it there once, or "
                "disconnect the others for the exam";
    return line;
}

CheckLine DepthLine(const DisplayFacts& facts) {
    CheckLine line;
    line.subject = "colour depth";
    const int bits = facts.bitsPerPixel;
    // From 9 to 23 bits the line adds that colours are rounded; from 24 up it gives the number
    // alone.
    if (bits > 8) {
        line.text = std::to_string(bits) + " bits per pixel" +
                    (bits < 24 ? ": colours are rounded a little, everything shows" : "");
        return line;
    }
    line.verdict = Verdict::Warn;
    // The depth keeps its initial 0 when no device context was had. Leaving here also keeps the
    // shift below within 1 to 8.
    if (bits <= 0) {
        line.text = "not measured: the screen gave no device context";
        return line;
    }
    // The number of colours is 2 to the power of the depth: 4 bits give 16, 8 bits give 256.
    line.text = std::to_string(bits) + " bits per pixel (" + std::to_string(1 << bits) +
                " colours): the key answer's yellow comes from a palette of the box's own, "
                "other colours show as the nearest of the display's few and pictures lose "
                "colours. Set 16 bits per pixel or more in the display settings if the display "
                "allows it";
    return line;
}

CheckLine SchemeLine(const DisplayFacts& facts) {
    CheckLine line;
    line.subject = "colour scheme";
    const std::string colours = "window " + Hex(facts.windowColour) + ", text " +
                                Hex(facts.windowTextColour);
    if (!ContrastSchemeInForce(facts)) {
        line.text = "not a contrast scheme (" + colours + ")";
        return line;
    }
    line.text = "a contrast scheme is in force" +
                (facts.contrastName.empty() ? std::string() : " (" + facts.contrastName + ")") +
                ", " + colours + ": the text boxes follow it; the shading, the key answer's "
                "yellow and the blue box keep their own light colours with black text";
    return line;
}

}  // namespace

bool ContrastSchemeInForce(const DisplayFacts& facts) {
    // Either sign is enough. Without the setting, both limits must be met: a black window (0) with
    // white text (1000) counts, a white window with black text does not, and a mid-grey window of
    // 0x808080 (501) fails the first limit whatever its text.
    return facts.contrastSetting ||
           (Lightness(facts.windowColour) < 300 && Lightness(facts.windowTextColour) > 600);
}

std::vector<CheckLine> DisplayLines(const DisplayFacts& facts) {
    // The order here is the order in which the lines are reported.
    return {ModeLine(facts), SwitchLine(facts), DisplaysLine(facts), DepthLine(facts),
            SchemeLine(facts)};
}
