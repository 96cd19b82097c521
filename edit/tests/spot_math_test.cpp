// Which answer a caret position hits, and how a replacement moves the passage and its spots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/spot_math.h"

// Found by argument lookup, so beside Spot itself.
static bool operator==(const Spot& a, const Spot& b) {
    return a.lo == b.lo && a.hi == b.hi;
}
static std::ostream& operator<<(std::ostream& out, const Spot& s) {
    return out << "(" << s.lo << "," << s.hi << ")";
}

namespace {

const Spot kNone = kUnrecordedSpot;

TEST(SpotMath, AnswerAtCaretPosition) {
    // Spots (2,4) and (4,6) touch; (8,8) is empty; the last entry is unrecorded.
    const Spot answers[] = {{2, 4}, {4, 6}, {8, 8}, kNone};
    const struct { int pos, answer; } cases[] = {
        {0, 0}, {1, 0}, {2, 1}, {3, 1},
        {4, 1},   // just behind spot 1, and the start of spot 2: the lower number wins
        {5, 2}, {6, 2},  // just behind spot 2 still hits it
        {7, 0}, {8, 3}, {9, 0},
        {-1, 0},  // an unrecorded entry's own position is never hit
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, AnswerAtPosition(answers, 4, c.pos)) << c.pos;
    EXPECT_EQ(0, AnswerAtPosition(answers, 0, 3));
}

TEST(SpotMath, ShiftMovesOnlyWhatLiesBehindTheChangedSpot) {
    const struct {
        const char* what;
        std::vector<Spot> before;
        int changed, delta;
        std::vector<Spot> after;
    } answerCases[] = {
        {"grow the first", {{2, 4}, {6, 9}, kNone}, 1, 3, {{2, 7}, {9, 12}, kNone}},
        {"shrink the last", {{2, 4}, {6, 9}}, 2, -2, {{2, 4}, {6, 7}}},
        {"no such spot", {{2, 4}}, 2, 5, {{2, 4}}},
        {"none below 1", {{2, 4}}, 0, 5, {{2, 4}}},
    };
    for (const auto& c : answerCases) {
        std::vector<Spot> spots = c.before;
        ShiftAnswerSpots(spots.data(), static_cast<int>(spots.size()), c.changed, c.delta);
        EXPECT_EQ(c.after, spots) << c.what;
    }

    const struct {
        const char* what;
        std::vector<Spot> before;
        int from, delta;
        bool codeInHi;
        std::vector<Spot> after;
    } markCases[] = {
        {"from the first at or after", {{1, 2}, {5, 6}, {9, 9}}, 5, 2, false,
         {{1, 2}, {7, 8}, {11, 11}}},
        {"arrow codes stay", {{1, '6'}, {5, '7'}}, 3, -1, true, {{1, '6'}, {4, '7'}}},
        {"unrecorded stay", {{5, 6}, kNone}, 0, 4, false, {{9, 10}, kNone}},
        {"all before", {{1, 2}}, 3, 4, false, {{1, 2}}},
    };
    for (const auto& c : markCases) {
        std::vector<Spot> marks = c.before;
        ShiftMarks(marks.data(), static_cast<int>(marks.size()), c.from, c.delta, c.codeInHi);
        EXPECT_EQ(c.after, marks) << c.what;
    }
}

// A passage as the box keeps it: its text and two lists, with the replace-mode swaps done the
// way the box does them (the own text back into the old spot, then the replace text into the
// new one, each followed by the shift).
struct Passage {
    std::string text;
    std::vector<Spot> answers, boxes;

    void Replace(int n, const std::string& with) {
        const Spot spot = answers[n - 1];
        const int length = static_cast<int>(text.size());
        std::vector<char> buffer(text.begin(), text.end());
        buffer.resize(length + with.size() + 1, '\0');
        SpliceText(buffer.data(), length, spot.lo, spot.hi, with.data(),
                   static_cast<int>(with.size()));
        text = buffer.data();
        const int delta = static_cast<int>(with.size()) - (spot.hi - spot.lo);
        ShiftAnswerSpots(answers.data(), static_cast<int>(answers.size()), n, delta);
        ShiftMarks(boxes.data(), static_cast<int>(boxes.size()), spot.lo, delta, false);
    }
    std::string SpotText(int n) const {
        return text.substr(answers[n - 1].lo, answers[n - 1].hi - answers[n - 1].lo);
    }
};

TEST(SpotMath, ReplaceModeSwapsGiveEverySpotItsTextBack) {
    // "We |saw| ]##] |birds| fly." with the replace text "XXXXXXX".
    Passage p = {"We saw ## birds fly.", {{3, 6}, {10, 15}, kNone}, {{7, 8}}};
    const std::string replace = "XXXXXXX";

    const std::string own1 = p.SpotText(1);
    p.Replace(1, replace);  // choose 1
    EXPECT_EQ("We XXXXXXX ## birds fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 10}, {14, 19}, kNone}), p.answers);
    EXPECT_EQ((std::vector<Spot>{{11, 12}}), p.boxes);
    EXPECT_EQ("##", p.text.substr(p.boxes[0].lo, 2));

    p.Replace(1, own1);  // 1 -> 2: 1 gets its text back first
    const std::string own2 = p.SpotText(2);
    p.Replace(2, replace);
    EXPECT_EQ("We saw ## XXXXXXX fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 6}, {10, 17}, kNone}), p.answers);
    EXPECT_EQ((std::vector<Spot>{{7, 8}}), p.boxes);

    p.Replace(2, own2);  // unchoose
    EXPECT_EQ("We saw ## birds fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 6}, {10, 15}, kNone}), p.answers);

    // A shorter replace text moves the tail the other way.
    p.Replace(2, "b");
    EXPECT_EQ("We saw ## b fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 6}, {10, 11}, kNone}), p.answers);
    p.Replace(2, "");
    EXPECT_EQ("We saw ##  fly.", p.text);
}

TEST(SpotMath, LineScrollStart) {
    const struct { int line, lineIndex, textLength, start; } cases[] = {
        {0, 99, 50, 0}, {-3, 99, 50, 0}, {1, 0, 50, 0}, {3, 20, 50, 20},
        {9, -1, 50, 49},  // past the last line: the end of the text, not -1
        {9, -1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.start, LineScrollStart(c.line, c.lineIndex, c.textLength)) << c.line;
}

}  // namespace
