// Text files read as a C text stream reads them, with CR LF line ends for the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "edit/text_mode.h"

namespace {

std::string Convert(const std::string& data, std::size_t chunk) {
    TextModeConversion counting;
    BeginTextMode(&counting, 0);
    std::size_t count = 0;
    for (std::size_t at = 0; at < data.size(); at += chunk)
        count += ConvertTextMode(&counting, data.data() + at, std::min(chunk, data.size() - at), nullptr);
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
    for (const auto& c : cases)
        for (std::size_t chunk : {1u, 2u, 3u, 512u})
            EXPECT_EQ(c.out, Convert(c.in, chunk)) << "chunk " << chunk;
}

TEST(TextMode, SecondPassNeverWritesPastTheCount) {
    // The file grew between the passes: the copy stops at what the first pass counted,
    // and never splits past the room.
    char out[4] = {'?', '?', '?', '?'};
    TextModeConversion copying;
    BeginTextMode(&copying, 3);
    EXPECT_EQ(3u, ConvertTextMode(&copying, "a\nbcdef", 7, out));
    EXPECT_EQ(std::string("a\r\n"), std::string(out, 3));
    EXPECT_EQ('?', out[3]);
    EXPECT_TRUE(copying.ended);

    BeginTextMode(&copying, 2);
    EXPECT_EQ(1u, ConvertTextMode(&copying, "a\n", 2, out));  // no room for CR LF
}

}  // namespace
