// The keys a frozen essay box reports, and their texts.
#include <gtest/gtest.h>

#include <string>

#include "edit/key_filter.h"

namespace {

TEST(EssayKeyFilter, ReportsExactlyItsRanges) {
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
    char text[4];
    EssayKeyText(-2, text);
    EXPECT_STREQ("TPF", text);
    EssayKeyText('a', text);
    EXPECT_STREQ("a", text);
    EssayKeyText(186, text);
    EXPECT_EQ(std::string(1, static_cast<char>(186)), text);
    EssayKeyText(8, text);
    EXPECT_EQ(std::string("\b"), text);
}

}  // namespace
