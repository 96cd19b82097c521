// The keys a frozen essay box reports, and their texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit/key_filter.h"

namespace {

// Walking up from -300 to 600, the keys where the answer changes, as the rule lists the
// reported ones: -2 (Delete and Return), Backspace (8), 32..127, 186..192 and 219..222.
TEST(EssayKeyFilter, ReportsExactlyItsRanges) {
    const std::vector<int> expected = {-2, -1, 8, 9, 32, 128, 186, 193, 219, 223};
    std::vector<int> found;
    bool reported = false;  // -300 is no key of the filter
    for (int key = -300; key <= 600; ++key) {
        if (IsReportedEssayKey(key) != reported) {
            found.push_back(key);
            reported = !reported;
        }
    }
    EXPECT_EQ(expected, found) << "the keys where the answer changes, walking upwards";

    const struct { int key; bool reported; } edges[] = {
        {-3, false}, {-2, true},  {-1, false}, {0, false},   {7, false},   {8, true},
        {9, false},  {13, false}, {31, false}, {32, true},   {'a', true},  {127, true},
        {128, false}, {185, false}, {186, true}, {192, true}, {193, false}, {200, false},
        {218, false}, {219, true}, {222, true}, {223, false}, {255, false}, {0x10041, false},
    };
    for (const auto& e : edges)
        EXPECT_EQ(e.reported, IsReportedEssayKey(e.key)) << "key " << e.key;
}

TEST(EssayKeyFilter, TextOfAKey) {
    const struct { int key; std::string text; } cases[] = {
        {-2, "TPF"}, {'a', "a"}, {' ', " "}, {8, "\b"}, {127, "\x7F"}, {186, "\xBA"},
        {222, "\xDE"},
    };
    for (const auto& c : cases) {
        char text[4] = {'?', '?', '?', '?'};
        EssayKeyText(c.key, text);
        EXPECT_EQ(c.text, std::string(text, strnlen(text, sizeof text))) << "key " << c.key;
        EXPECT_EQ('\0', text[c.text.size()]) << "key " << c.key << ": no NUL behind its text";
    }
}

}  // namespace
