// The box's window-free decisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "edit/box_rules.h"

namespace {

// Modes 1, 2 and 3 are the only arguments with a meaning of their own; everything else must fall
// back to PassageMode, negatives and both ends of the int range included. The smallest int is
// written as -0x7FFFFFFF - 1 because 0x80000000 would be an unsigned literal.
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
        if (c.name)
            EXPECT_STREQ(c.name, look.name) << c.mode;
        else
            EXPECT_EQ(nullptr, look.name) << c.mode;
        EXPECT_EQ(c.attached, look.attachProcedure) << c.mode;
        EXPECT_EQ(c.limited, look.limitText) << c.mode;
        EXPECT_EQ(c.colors, look.essayColors) << c.mode;
        // BoxKeepsFocus is a separate function from StyleForMode, checked from the same table so
        // that the two cannot drift apart for a mode.
        EXPECT_EQ(c.keepsFocus, BoxKeepsFocus(c.mode)) << c.mode;
    }
}

TEST(ScrollState, MonitorTopAndBottomLines) {
    const struct {
        int rectHeight, lineHeight, lastLine, firstVisible;
        const char* monitor;
        int top, bottom;
    } cases[] = {
        // 300 pixels hold 18 lines of 16; the remainder is dropped.
        {300, 16, 39, 0, "Beginning", 1, 18},
        {300, 16, 39, 1, "More Available", 2, 19},
        {300, 16, 39, 21, "More Available", 22, 39},
        {300, 16, 39, 22, "End", 23, 40},      // the last line is inside the box
        {300, 16, 39, 30, "End", 31, 48},      // bottom line is not clipped to the text
        {300, 16, 4, 0, "End", 1, 18},         // a passage that fits reads End at once
        {300, 16, 17, 0, "End", 1, 18},        // exactly fits
        {300, 16, 18, 0, "Beginning", 1, 18},  // one line more than fits
        {15, 16, 0, 0, "Beginning", 1, 0},     // no whole line fits: never "End"
        {15, 16, 3, 0, "Beginning", 1, 0},
        {300, 0, 39, 0, "Beginning", 1, 18},   // not yet measured: the fixed line height
        {320, 20, 39, 0, "Beginning", 1, 16},
    };
    // A row works out as whole lines = height / line height, top = first visible + 1, bottom =
    // first visible + whole lines. lastLine counts from 0, so End is due once bottom exceeds it:
    // 21 + 18 = 39 is still More Available, 22 + 18 = 40 is End. End wins over Beginning when both
    // would fit.
    for (const auto& c : cases) {
        const ScrollState state =
            ComputeScrollState(c.rectHeight, c.lineHeight, c.lastLine, c.firstVisible);
        const std::string where = std::to_string(c.rectHeight) + "/" + std::to_string(c.lastLine) +
                                  "/" + std::to_string(c.firstVisible);
        EXPECT_STREQ(c.monitor, state.monitor) << where;
        EXPECT_EQ(c.top, state.topLine) << where;
        EXPECT_EQ(c.bottom, state.bottomLine) << where;
    }
}

TEST(EssayKeyFilter, ReportsExactlyItsRanges) {
    // The sweep runs below zero and past 255 so that a key cut down to a byte would show: 264
    // would turn into 8 and 254 into -2, and neither may be reported.
    for (int key = -300; key <= 600; ++key) {
        const bool expected = key == 8 || key == -2 || (key >= 32 && key <= 127) ||
                              (key >= 186 && key <= 192) || (key >= 219 && key <= 222);
        EXPECT_EQ(expected, IsReportedEssayKey(key)) << key;
    }
    // The edges, spelled out.
    for (int key : {7, 9, 31, 128, 185, 193, 218, 223, -1, -3, 13, 200})
        EXPECT_FALSE(IsReportedEssayKey(key)) << key;
    for (int key : {8, 32, 127, 186, 192, 219, 222, -2})
        EXPECT_TRUE(IsReportedEssayKey(key)) << key;
}

TEST(EssayKeyFilter, TextOfAKey) {
    // Four chars are just enough for the longest text, TPF and its terminator.
    char text[4];
    EssayKeyText(-2, text);
    EXPECT_STREQ("TPF", text);
    EssayKeyText('a', text);
    EXPECT_STREQ("a", text);
    EssayKeyText(186, text);
    // 186 does not fit a signed char, so the expected text is built with the same cast; comparing
    // with a std::string compares the characters, not the pointers.
    EXPECT_EQ(std::string(1, static_cast<char>(186)), text);
    EssayKeyText(8, text);
    EXPECT_EQ(std::string("\b"), text);
}

// Runs both passes as a caller would: the first, with a null output, only counts, and the second
// copies into a buffer of that size. Each pass needs its own BeginTextMode, and the state carries
// over from chunk to chunk. `chunk` must not be 0, or the loops never advance.
std::string Convert(const std::string& data, std::size_t chunk) {
    TextModeConversion counting;
    BeginTextMode(&counting, 0);
    std::size_t count = 0;
    for (std::size_t at = 0; at < data.size(); at += chunk)
        count += ConvertTextMode(&counting, data.data() + at, std::min(chunk, data.size() - at), nullptr);
    // Filled with question marks so that a byte counted but never written shows up in the
    // comparison.
    std::string out(count, '?');
    TextModeConversion copying;
    BeginTextMode(&copying, count);
    std::size_t copied = 0;
    for (std::size_t at = 0; at < data.size(); at += chunk)
        copied += ConvertTextMode(&copying, data.data() + at, std::min(chunk, data.size() - at), &out[copied]);
    EXPECT_EQ(count, copied);
    return out;
}

TEST(TextMode, CarriageReturnsDroppedLineFeedsDoubledCtrlZEnds) {
    const struct { std::string in, out; } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},   // CR LF and LF files give the same text
        {"a\rb", "ab"},                          // a lone CR is dropped too
        {"\r\r\n", "\r\n"},
        {"ab\x1A" "cd\n", "ab"},                 // Ctrl-Z ends the data
        {"\x1A", ""},
        {std::string("x\0y", 3), std::string("x\0y", 3)},
    };
    // Chunks of 1 put CR and LF, or Ctrl-Z and what follows it, in separate calls; 512 takes each
    // input whole. The result must not depend on the split.
    for (const auto& c : cases)
        for (std::size_t chunk : {1u, 2u, 3u, 512u})
            EXPECT_EQ(c.out, Convert(c.in, chunk)) << "chunk " << chunk;
}

TEST(TextMode, SecondPassNeverWritesPastTheCount) {
    // The file grew between the passes: the copy stops at what the first pass counted,
    // and never splits past the room.
    char out[4] = {'?', '?', '?', '?'};
    TextModeConversion copying;
    // Room for 3 in an array of 4 leaves the last byte as a guard. The a takes one byte and the
    // line feed two, so b finds no room.
    BeginTextMode(&copying, 3);
    EXPECT_EQ(3u, ConvertTextMode(&copying, "a\nbcdef", 7, out));
    EXPECT_EQ(std::string("a\r\n"), std::string(out, 3));
    EXPECT_EQ('?', out[3]);
    // Running out of room ends the conversion just as Ctrl-Z does; this input holds none.
    EXPECT_TRUE(copying.ended);

    // Reuses the ended state, so this also shows that BeginTextMode clears it. With room for 2,
    // the a leaves one byte, and CR LF is left out whole rather than cut to a lone CR.
    BeginTextMode(&copying, 2);
    EXPECT_EQ(1u, ConvertTextMode(&copying, "a\n", 2, out));  // no room for CR LF
}

}  // namespace
