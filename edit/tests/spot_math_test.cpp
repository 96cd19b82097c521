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
}

TEST(SpotMath, MarksAmongAnAnswersWordsAreSetAsideAndComeBack) {
    // Answer (2,12) of "A one xy two B c D." trades "one xy two" for a text delta longer; a
    // set-aside mark holds -2 minus its place.
    const struct {
        const char* what;
        std::vector<Spot> before;
        Spot answer;
        int delta;
        bool codeInHi;
        std::vector<Spot> aside;
    } cases[] = {
        {"nested", {{6, 7}}, {2, 12}, -9, false, {{-8, -9}}},
        {"at the answer's start", {{2, 3}}, {2, 12}, -9, false, {{-4, -5}}},
        {"on its last character", {{11, 11}}, {2, 12}, 4, false, {{-13, -13}}},
        {"before and behind", {{0, 1}, {13, 14}}, {2, 12}, -9, false, {{0, 1}, {4, 5}}},
        {"just behind it", {{12, 12}}, {2, 12}, -9, false, {{3, 3}}},
        {"before, reaching in", {{1, 5}}, {2, 12}, -9, false, {{-3, -7}}},
        {"inside, reaching out", {{10, 14}}, {2, 12}, -9, false, {{-12, -16}}},
        {"around it: its end moves with the tail", {{1, 14}}, {2, 12}, -9, false, {{1, 5}}},
        {"an arrow inside keeps its code", {{4, '6'}, {13, '7'}}, {2, 12}, 3, true,
         {{-6, '6'}, {16, '7'}}},
        {"an empty stretch inside", {{5, 4}}, {2, 12}, -9, false, {{-7, -6}}},
        {"an empty stretch just behind", {{12, 11}}, {2, 12}, -9, false, {{3, 2}}},
        {"an empty stretch at the text's start", {{0, -1}}, {0, 3}, 2, false, {{-2, -1}}},
        {"an empty answer sets nothing aside", {{5, 6}}, {5, 5}, 3, false, {{8, 9}}},
        {"unrecorded entries stay", {{6, 7}, kNone}, {2, 12}, -9, false, {{-8, -9}, kNone}},
    };
    for (const auto& c : cases) {
        std::vector<Spot> marks = c.before;
        const int count = static_cast<int>(marks.size());
        SetMarksAside(marks.data(), count, c.answer, c.delta, c.codeInHi);
        EXPECT_EQ(c.aside, marks) << c.what;
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_FALSE(IsSetAside(marks[i]) && IsRecorded(marks[i])) << c.what;
            EXPECT_EQ(IsSetAside(marks[i]), marks[i].lo < 0 && !(marks[i] == kNone)) << c.what;
        }
        BringMarksBack(marks.data(), count, c.answer.lo, -c.delta, c.codeInHi);
        EXPECT_EQ(c.before, marks) << c.what << ": not back";
    }
}

// A passage as the box keeps it: its text and lists, with the replace-mode swaps done the way
// the box does them (the own words back into the old spot, then the replace text into the new
// one, each moving the spots).
struct Passage {
    std::string text;
    std::vector<Spot> answers, boxes, arrows;

    void Replace(int n, const std::string& with, bool ownWordsBack) {
        const Spot spot = answers[n - 1];
        const int length = static_cast<int>(text.size());
        std::vector<char> buffer(text.begin(), text.end());
        buffer.resize(length + with.size() + 1, '\0');
        SpliceText(buffer.data(), length, spot.lo, spot.hi, with.data(),
                   static_cast<int>(with.size()));
        text = buffer.data();
        const int delta = static_cast<int>(with.size()) - (spot.hi - spot.lo);
        ShiftAnswerSpots(answers.data(), static_cast<int>(answers.size()), n, delta);
        const int boxCount = static_cast<int>(boxes.size());
        const int arrowCount = static_cast<int>(arrows.size());
        if (ownWordsBack) {
            BringMarksBack(boxes.data(), boxCount, spot.lo, delta, false);
            BringMarksBack(arrows.data(), arrowCount, spot.lo, delta, true);
        } else {
            SetMarksAside(boxes.data(), boxCount, spot, delta, false);
            SetMarksAside(arrows.data(), arrowCount, spot, delta, true);
        }
    }
    std::string SpotText(int n) const {
        return text.substr(answers[n - 1].lo, answers[n - 1].hi - answers[n - 1].lo);
    }
};

TEST(SpotMath, ReplaceModeSwapsGiveEverySpotItsTextBack) {
    // "We |saw| ]##] |birds| fly." with the replace text "XXXXXXX".
    Passage p = {"We saw ## birds fly.", {{3, 6}, {10, 15}, kNone}, {{7, 8}}, {}};
    const std::string replace = "XXXXXXX";

    const std::string own1 = p.SpotText(1);
    p.Replace(1, replace, false);  // choose 1
    EXPECT_EQ("We XXXXXXX ## birds fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 10}, {14, 19}, kNone}), p.answers);
    EXPECT_EQ((std::vector<Spot>{{11, 12}}), p.boxes);
    EXPECT_EQ("##", p.text.substr(p.boxes[0].lo, 2));

    p.Replace(1, own1, true);  // 1 -> 2: 1 gets its text back first
    const std::string own2 = p.SpotText(2);
    p.Replace(2, replace, false);
    EXPECT_EQ("We saw ## XXXXXXX fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 6}, {10, 17}, kNone}), p.answers);
    EXPECT_EQ((std::vector<Spot>{{7, 8}}), p.boxes);

    p.Replace(2, own2, true);  // unchoose
    EXPECT_EQ("We saw ## birds fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 6}, {10, 15}, kNone}), p.answers);

    // A shorter replace text moves the tail the other way.
    p.Replace(2, "b", false);
    EXPECT_EQ("We saw ## b fly.", p.text);
    EXPECT_EQ((std::vector<Spot>{{3, 6}, {10, 11}, kNone}), p.answers);
    p.Replace(2, own2, true);
    p.Replace(2, "", false);
    EXPECT_EQ("We saw ##  fly.", p.text);
}

// What the box must show with no answer, answer 1 or answer 2 chosen, whatever choices came
// before: the creation's text with the chosen answer's words ("one xy two" or "c") swapped
// for "ZZZ", and every list where its words now stand. The box "xy" lies among answer 1's
// words: while they are swapped out it is set aside.
struct Shown {
    std::string text;
    std::vector<Spot> answers;
    bool boxAside;
    Spot box, arrow;
};
const Shown kShownAfter[] = {
    {"A one xy two B c D.", {{2, 12}, {15, 16}}, false, {6, 7}, {17, '6'}},
    {"A ZZZ B c D.", {{2, 5}, {8, 9}}, true, {}, {10, '6'}},
    {"A one xy two B ZZZ D.", {{2, 12}, {15, 18}}, false, {6, 7}, {19, '6'}},
};

TEST(SpotMath, AfterAnyChoicesTheMarksAreWhereTheirWordsAre) {
    // "A |one ]xy] two| B |c| ^6D." with the replace text "ZZZ": a box nested in answer 1, an
    // arrow behind both answers. Every sequence of up to five choices (0 unchooses), each made
    // as the box makes it.
    const Passage creation = {"A one xy two B c D.", {{2, 12}, {15, 16}}, {{6, 7}}, {{17, '6'}}};
    const std::string replace = "ZZZ";
    std::vector<std::vector<int>> sequences = {{}};
    for (int length = 1; length <= 5; ++length)
        for (size_t i = sequences.size(); i-- > 0;)
            if (static_cast<int>(sequences[i].size()) == length - 1)
                for (int choice : {0, 1, 2}) {
                    sequences.push_back(sequences[i]);
                    sequences.back().push_back(choice);
                }
    for (const std::vector<int>& choices : sequences) {
        Passage p = creation;
        int chosen = 0;
        std::string seen;
        for (int choice : choices) {
            seen += std::to_string(choice);
            if (choice == chosen)
                continue;  // SwapAnswerText does nothing
            if (chosen) {
                const Spot own = creation.answers[chosen - 1];
                p.Replace(chosen, creation.text.substr(own.lo, own.hi - own.lo), true);
            }
            if (choice)
                p.Replace(choice, replace, false);
            chosen = choice;
        }
        const Shown& want = kShownAfter[chosen];
        EXPECT_EQ(want.text, p.text) << seen;
        EXPECT_EQ(want.answers, p.answers) << seen;
        if (want.boxAside) {
            EXPECT_TRUE(IsSetAside(p.boxes[0])) << seen << ": the box among answer 1's words, at "
                                                << p.boxes[0];
        } else {
            EXPECT_EQ(want.box, p.boxes[0]) << seen;
        }
        EXPECT_EQ(want.arrow, p.arrows[0]) << seen;
        if (chosen != 1) {
            ASSERT_TRUE(IsRecorded(p.boxes[0])) << seen;
            EXPECT_EQ("xy", p.text.substr(p.boxes[0].lo, 2)) << seen;
        }
        ASSERT_TRUE(IsRecorded(p.arrows[0])) << seen;
        EXPECT_EQ("D", p.text.substr(p.arrows[0].lo, 1)) << seen;
    }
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
