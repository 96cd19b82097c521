// Window-free: what the box makes of the colours its control paints with (the window's text and
// ground, the system's or the ones the control's parent gives it), and of the desktop's
// selection colours when the colour scheme changes while an essay box is up.
#pragma once

#include <cstdint>

// Colours as Windows stores them: 0x00BBGGRR.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16;
}

// The text and ground colours the control paints with. The painting rules' black and white
// mean these: on a white window with black text (the written colours) they are black and white.
struct WindowColours {
    std::uint32_t text, ground;
    bool operator==(const WindowColours& o) const { return text == o.text && ground == o.ground; }
    bool operator!=(const WindowColours& o) const { return !(*this == o); }
};
inline constexpr WindowColours kWrittenColours = {Rgb(0, 0, 0), Rgb(255, 255, 255)};

// The insertion box's dark ground: as far from the text colour towards the ground as
// RGB(24, 24, 24) lies from black towards white, so RGB(24, 24, 24) on the written colours and
// a light grey on white text over black.
std::uint32_t InsertBoxGround(WindowColours colours);

// The black arrow is an icon in black; on any other text colour it is drawn in that colour.
bool ArrowTakesTextColour(int code, WindowColours colours);

// The system's two selection colours, COLOR_HIGHLIGHT and COLOR_HIGHLIGHTTEXT.
struct SelectionColours {
    std::uint32_t highlight, highlightText;
    bool operator==(const SelectionColours& o) const {
        return highlight == o.highlight && highlightText == o.highlightText;
    }
    bool operator!=(const SelectionColours& o) const { return !(*this == o); }
};
// An essay box's selection: the window's colours swapped (black ground and white text on the
// written colours).
SelectionColours EssaySelectionColours(WindowColours colours);

// A change of colour scheme reaching an essay box. `now` is what the system shows after it,
// `essaySet` what the box last set while its colours are on, `essayWanted` the selection of the
// new window colours. While the box's colours are off, or the system shows other colours than
// the box set, the scheme brought its own selection colours: they are what the erase gives back.
// The box's own colours go on again where the new window colours want others than shown (never
// when they are shown already, so that the box's own setting, which announces a change of
// colours too, ends there).
struct SchemeChangeEffect {
    SelectionColours saved;
    bool setEssayColours;
};
SchemeChangeEffect AfterSchemeChange(SelectionColours saved, SelectionColours now,
                                     bool essayColoursOn, SelectionColours essaySet,
                                     SelectionColours essayWanted);
