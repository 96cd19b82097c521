// Which mode a creation argument selects and what each mode asks of the window.
#include <gtest/gtest.h>

#include "edit/modes.h"

namespace {

// Whatever is not 1, 2 or 3 falls back to the passage mode: 0, numbers past 3, negatives and both
// ends of the int range. The lowest int is written as -0x7FFFFFFF - 1 because 0x80000000 would be
// an unsigned literal.
TEST(BoxMode, OnlyOneTwoAndThreeSelectTheirModes) {
    const struct { int argument; BoxMode mode; } cases[] = {
        {0, PassageMode}, {1, PlainMode}, {2, EssayMode}, {3, BrowseMode},
        {4, PassageMode}, {7, PassageMode}, {-1, PassageMode}, {0x7FFFFFFF, PassageMode},
        {-0x7FFFFFFF - 1, PassageMode},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mode, ChooseMode(c.argument)) << c.argument;
}

TEST(BoxMode, WindowLookPerMode) {
    const struct {
        BoxMode mode;
        std::uint32_t style;
        const char* name;
        bool attached, limited, colors, keepsFocus;
    } cases[] = {
        {PassageMode, 0xD0A00104, "tpEditBoxName", true, false, false, false},
        {PlainMode, 0xD0A00104, nullptr, false, false, false, false},
        {EssayMode, 0x90800164, "tpEditBoxName", true, true, true, true},
        {BrowseMode, 0x90800164, "tpEditBoxName", true, true, true, true},
    };
    for (const auto& c : cases) {
        const BoxWindowStyle look = StyleForMode(c.mode);
        EXPECT_EQ(c.style, look.style) << c.mode;
        // The plain mode must give a null name, so the pointer itself is compared: an empty string
        // would fail.
        if (c.name)
            EXPECT_STREQ(c.name, look.name) << c.mode;
        else
            EXPECT_EQ(nullptr, look.name) << c.mode;
        EXPECT_EQ(c.attached, look.attachProcedure) << c.mode;
        EXPECT_EQ(c.limited, look.limitText) << c.mode;
        EXPECT_EQ(c.colors, look.essayColors) << c.mode;
        // The focus rule comes from BoxKeepsFocus, not from the style record, so a new mode has to
        // be settled in both.
        EXPECT_EQ(c.keepsFocus, BoxKeepsFocus(c.mode)) << c.mode;
    }
}

}  // namespace
