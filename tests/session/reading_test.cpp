// The model's own reading of the markup, and what the decorations paint over a cell where the
// box's lists differ from the model's.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/session/box_model.h"
#include "tests/session/ground.h"
#include "tests/session/passage_reading.h"

namespace session {

void PrintTo(const Entry& entry, std::ostream* out);

namespace {

Entry Unrecorded() {
    return Entry{};
}

// The markup as the rules write it: each row a passage, the text the box shows and the lists.
TEST(PassageReading, TextAndListsAsTheMarkupRulesSay) {
    using Entries = std::vector<Entry>;
    const struct {
        const char* passage;
        const char* text;
        Entries of[kListKinds];  // answers, boxes, underlines, bolds, shades, arrows
    } kCases[] = {
        {"We |saw ]##] birds|. ^6They {ran{ }far} [away[.",
         "We saw ## birds. They ran far away.",
         {{PlacedAt(3, 15)}, {PlacedAt(7, 8)}, {PlacedAt(22, 24)}, {PlacedAt(26, 28)},
          {PlacedAt(30, 33)}, {PlacedAt(17, '6')}}},
        // A third bar: the one stretch its count allows, the bar dropped.
        {"ab|cd|ef|g", "abcdefg", {{PlacedAt(2, 4)}}},
        {"a|b|c|d", "abcd", {{PlacedAt(1, 2)}}},
        // Kinds overlap: an answer and a box over the same characters.
        {"|]##]|", "##", {{PlacedAt(0, 2)}, {PlacedAt(0, 1)}}},
        // Empty stretches: an answer ends behind its last character, the others on it.
        {"x||y]]z", "xyz", {{PlacedAt(1, 1)}, {PlacedAt(2, 1)}}},
        // "^" takes whatever follows as its code, a marker too: the count still holds it.
        {"^|a|b|", "ab", {{PlacedAt(1, 2)}, {}, {}, {}, {}, {PlacedAt(0, '|')}}},
        {"^{a{b{c{", "abc", {{}, {}, {PlacedAt(1, 1), Unrecorded()}, {}, {}, {PlacedAt(0, '{')}}},
        // A "^" at the very end goes alone; its entry is never made.
        {"x^", "x", {{}, {}, {}, {}, {}, {Unrecorded()}}},
        {"^6^7a", "a", {{}, {}, {}, {}, {}, {PlacedAt(0, '6'), PlacedAt(0, '7')}}},
        // Half a line end eaten; CR LF kept and counted.
        {"a^\r\n|b|", "a\nb", {{PlacedAt(2, 3)}, {}, {}, {}, {}, {PlacedAt(1, '\r')}}},
        {"a\r\n[b[", "a\r\nb", {{}, {}, {}, {}, {PlacedAt(3, 3)}}},
        // An odd marker left open.
        {"}a}b}", "ab", {{}, {}, {}, {PlacedAt(0, 0)}}},
    };
    for (const auto& c : kCases) {
        const PassageReading reading = ReadPassage(c.passage);
        EXPECT_EQ(c.text, reading.text) << c.passage;
        for (int kind = 0; kind < kListKinds; ++kind)
            EXPECT_EQ(c.of[kind], reading.lists.of[kind]) << c.passage << ", list " << kind;
    }
}

BoxArgs Passage(const std::string& text) {
    BoxArgs args;
    args.text = text;
    return args;
}

// Ten characters a line, eight pixels each, in a box of ten lines.
class GridLayout : public ControlLayout {
public:
    explicit GridLayout(int length) : length_(length) {}
    int LineCount() const override { return length_ / 10 + 1; }
    int LineOf(int p) const override { return p / 10; }
    bool CellOf(int p, int* x, int* y) const override {
        *x = 1 + 8 * (p % 10);
        *y = 1 + kCellHeight * (p / 10);
        return true;
    }
    int CharAt(int x, int y) const override { return (y - 1) / kCellHeight * 10 + (x - 1) / 8; }
    int Bottom() const override { return 1 + 10 * kCellHeight; }

private:
    int length_;
};

// Where the box's lists differ from the model's, the cells that show it: a shade one
// character late shows grey where none should be and none where it should, an underline the
// box lost shows no rule in the row under it.
TEST(GroundChecks, CellsWhereTheBoxPaintsOtherwise) {
    BoxModel m;
    m.Apply(Create(Passage("aa [bb[ cc dd\r\n{ee{")), {});
    Lists actual = m.lists();
    actual.of[Shades][0] = PlacedAt(4, 5);     // the model's: (3, 4)
    actual.of[Underlines][0] = Entry{};        // the model's: (13, 14), on the second line
    const GridLayout layout(static_cast<int>(m.text().size()));
    const std::vector<CellCheck> checks = GroundChecks(m, actual, layout, 0, 16);
    ASSERT_EQ(4u, checks.size());
    const struct {
        int character, dy;
        std::uint32_t colour;
        bool equal;
    } kWanted[] = {{3, 1, 0xCACACA, true},
                   {5, 1, 0xCACACA, false},
                   {13, kCellHeight + 1, 0x000000, true},
                   {14, kCellHeight + 1, 0x000000, true}};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(kWanted[i].character, checks[i].character) << checks[i].what;
        EXPECT_EQ(kWanted[i].dy, checks[i].dy) << checks[i].what;
        EXPECT_EQ(kWanted[i].colour, checks[i].colour) << checks[i].what;
        EXPECT_EQ(kWanted[i].equal, checks[i].equal) << checks[i].what;
    }
    EXPECT_EQ(1 + 8 * 5 + 1, checks[1].x);
    // The same lists: nothing to look at.
    EXPECT_TRUE(GroundChecks(m, m.lists(), layout, 0, 16).empty());
}

}  // namespace
}  // namespace session
