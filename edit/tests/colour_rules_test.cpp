// The window-free colour rules: the decorations' colours on a window of any text and ground
// colours, the essay box's selection colours, and what a change of colour scheme does to the
// selection colours an essay box saved.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "edit/colour_rules.h"
#include "edit/paint_rules.h"

namespace {

std::string Hex(std::uint32_t colour) {
    std::ostringstream out;
    out << std::hex << std::uppercase << std::setfill('0') << std::setw(2) << (colour & 0xFF)
        << std::setw(2) << (colour >> 8 & 0xFF) << std::setw(2) << (colour >> 16 & 0xFF);
    return out.str();
}

// The four schemes of the contrast tests, and a host that colours the box itself.
struct Scheme {
    const char* name;
    WindowColours colours;
    std::uint32_t insertBoxGround;  // worked out by hand: text + (ground - text) * 24 / 255
};
const Scheme kSchemes[] = {
    {"written (default)", {Rgb(0, 0, 0), Rgb(255, 255, 255)}, Rgb(24, 24, 24)},
    {"white on black", {Rgb(255, 255, 255), Rgb(0, 0, 0)}, Rgb(231, 231, 231)},
    {"yellow on black", {Rgb(255, 255, 0), Rgb(0, 0, 0)}, Rgb(231, 231, 0)},
    // 128 + 96 * 24 / 255 = 137.04
    {"navy on cream", {Rgb(0, 0, 128), Rgb(255, 255, 224)}, Rgb(24, 24, 137)},
    // 200 - 100 * 24 / 255 = 190.6; 10 + 190 * 24 / 255 = 27.9; 128 * 24 / 255 = 12.05
    {"grey on dark", {Rgb(200, 10, 0), Rgb(100, 200, 128)}, Rgb(191, 28, 12)},
};

TEST(ColourRules, TheInsertionBoxGroundLiesNearTheTextAsRgb24DoesNearBlack) {
    for (const Scheme& s : kSchemes)
        EXPECT_EQ(Hex(s.insertBoxGround), Hex(InsertBoxGround(s.colours))) << s.name;
}

TEST(ColourRules, BlackMeansTheTextColourAndWhiteTheGround) {
    for (const Scheme& s : kSchemes) {
        const std::uint32_t text = s.colours.text, ground = s.colours.ground;
        const std::uint32_t black = Rgb(0, 0, 0);
        const struct {
            int style;
            std::uint32_t background;  // for the opaque grounds
            std::uint32_t characters;
            std::uint32_t rules[3];
        } rows[] = {
            // Characters in the ground colour on the dark ground; rules of the ground at the
            // top and bottom rows, of the text two rows down.
            {StyleInsertBox, s.insertBoxGround, ground, {ground, ground, text}},
            {StyleUnderline, 0, text, {text}},
            {StyleBold, 0, text, {}},
            // The chosen answer: the window's colours swapped.
            {StyleAnswer, text, ground, {}},
            // The light fixed grounds keep their colours and their black text.
            {StyleShade, Rgb(202, 202, 202), black, {}},
            {StyleKey, kKeyYellow, black, {}},
            {StyleBlueBox, Rgb(0, 255, 255), black, {}},
        };
        for (const auto& row : rows) {
            const StyleLook look = LookOfStyle(row.style, 16, s.colours);
            const std::string where = std::string(s.name) + ", style " + std::to_string(row.style);
            EXPECT_EQ(Hex(row.characters), Hex(look.textColour)) << where;
            if (look.background == Background::Opaque ||
                look.background == Background::OpaqueNearest || row.style == StyleKey) {
                EXPECT_EQ(Hex(row.background), Hex(look.backgroundColour)) << where;
            }
            for (int i = 0; i < look.ruleCount; ++i)
                EXPECT_EQ(Hex(row.rules[i]), Hex(look.rules[i].colour)) << where << " rule " << i;
        }
    }
}

TEST(ColourRules, OnlyTheBlackArrowOnAnotherTextColourIsDrawnInIt) {
    const struct {
        int code;
        WindowColours colours;
        bool textColour;
    } rows[] = {
        {'6', kWrittenColours, false},  // the icon as it is
        {'6', {Rgb(0, 0, 0), Rgb(255, 255, 0)}, false},
        {'6', {Rgb(255, 255, 255), Rgb(0, 0, 0)}, true},
        {'6', {Rgb(1, 0, 0), Rgb(255, 255, 255)}, true},
        {'7', {Rgb(255, 255, 255), Rgb(0, 0, 0)}, false},  // the yellow arrow keeps its colours
        {'5', {Rgb(255, 255, 255), Rgb(0, 0, 0)}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.textColour, ArrowTakesTextColour(row.code, row.colours))
            << static_cast<char>(row.code) << " on text " << Hex(row.colours.text);
}

TEST(ColourRules, AnEssaySelectionIsTheWindowsColoursSwapped) {
    const SelectionColours written = EssaySelectionColours(kWrittenColours);
    EXPECT_EQ("000000", Hex(written.highlight));
    EXPECT_EQ("FFFFFF", Hex(written.highlightText));
    const SelectionColours yellow = EssaySelectionColours({Rgb(255, 255, 0), Rgb(0, 0, 0)});
    EXPECT_EQ("FFFF00", Hex(yellow.highlight));
    EXPECT_EQ("000000", Hex(yellow.highlightText));
}

TEST(ColourRules, ASchemeChangeKeepsTheSchemesOwnSelectionColoursForTheErase) {
    const SelectionColours desktop = {Rgb(10, 20, 30), Rgb(200, 210, 220)};
    const SelectionColours scheme = {Rgb(26, 235, 255), Rgb(0, 0, 0)};  // a new scheme's own
    const SelectionColours oldEssay = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    const SelectionColours newEssay = {Rgb(255, 255, 255), Rgb(0, 0, 0)};
    const struct {
        const char* what;
        SelectionColours now;
        bool on;
        SelectionColours set, wanted;
        SelectionColours saved;
        bool setAgain;
    } rows[] = {
        {"the scheme changes while the box's colours are on", scheme, true, oldEssay, newEssay,
         scheme, true},
        {"the box's own setting of them comes back as a change", newEssay, true, newEssay,
         newEssay, desktop, false},
        {"the window's colours changed, the selection shown is still the box's", oldEssay, true,
         oldEssay, newEssay, desktop, true},
        {"a change that leaves the box's colours shown (another setting)", oldEssay, true,
         oldEssay, oldEssay, desktop, false},
        {"the scheme changes while the runtime is inactive", scheme, false, oldEssay, newEssay,
         scheme, false},
        {"the scheme's own colours equal the box's wanted ones", newEssay, true, oldEssay,
         newEssay, newEssay, false},
    };
    for (const auto& row : rows) {
        const SchemeChangeEffect effect =
            AfterSchemeChange(desktop, row.now, row.on, row.set, row.wanted);
        EXPECT_EQ(Hex(row.saved.highlight), Hex(effect.saved.highlight)) << row.what;
        EXPECT_EQ(Hex(row.saved.highlightText), Hex(effect.saved.highlightText)) << row.what;
        EXPECT_EQ(row.setAgain, effect.setEssayColours) << row.what;
    }
}

}  // namespace
