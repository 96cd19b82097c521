// Window-free: what the box makes of the colours its control paints with.
#include "edit/colour_rules.h"

namespace {

int Component(std::uint32_t colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

// From `from` towards `to` by 24/255 of the way, to the nearest whole step.
int TowardsBy24(int from, int to) {
    const int step = (to - from) * 24;
    return from + (step >= 0 ? (step + 127) / 255 : -((127 - step) / 255));
}

}  // namespace

std::uint32_t InsertBoxGround(WindowColours colours) {
    return Rgb(TowardsBy24(Component(colours.text, 0), Component(colours.ground, 0)),
               TowardsBy24(Component(colours.text, 8), Component(colours.ground, 8)),
               TowardsBy24(Component(colours.text, 16), Component(colours.ground, 16)));
}

bool ArrowTakesTextColour(int code, WindowColours colours) {
    return code == '6' && colours.text != kWrittenColours.text;
}

SelectionColours EssaySelectionColours(WindowColours colours) {
    return {colours.text, colours.ground};
}

SchemeChangeEffect AfterSchemeChange(SelectionColours saved, SelectionColours now,
                                     bool essayColoursOn, SelectionColours essaySet,
                                     SelectionColours essayWanted) {
    if (!essayColoursOn)
        return {now, false};
    return {now != essaySet ? now : saved, essayWanted != now};
}
