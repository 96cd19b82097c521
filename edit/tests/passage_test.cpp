// A passage box's spots and answers against a real EDIT control: the lists built at creation,
// answers chosen by number, replace-mode swaps keeping the control and passageText alike, and
// the line and key exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/box_life.h"
#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/spot_list.h"
#include "edit/spots.h"
#include "edit/tests/box_fixture.h"
#include "edit/tests/host_windows.h"

namespace {

std::vector<std::pair<int, int>> Spots(HGLOBAL list) {
    std::vector<std::pair<int, int>> spots;
    for (int i = 1; i <= SpotCount(list); ++i)
        spots.push_back({GetSpot(list, i).lo, GetSpot(list, i).hi});
    return spots;
}
using Spots_ = std::vector<std::pair<int, int>>;

std::string PassageText() {
    const std::string text = static_cast<const char*>(GlobalLock(Box.passageText));
    GlobalUnlock(Box.passageText);
    return text;
}

std::pair<int, int> SelectionNow() {
    const Selection s = ReadSelection(Box.editWindow);
    return {s.start, s.end};
}

class Passage : public Internals {
protected:
    HWND MakeReplacing(const char* text, const char* replace, int answer = 0) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lstrlenA(text) + 3);
        lstrcpyA(static_cast<char*>(GlobalLock(block)), text);
        GlobalUnlock(block);
        CreateBox(block, 10, 20, 200, 300, "Arial", 16, 0, PassageMode, answer, replace, 1);
        return Box.editWindow;
    }
};

TEST_F(Passage, MarkupParsedAtCreationIntoSixLists) {
    HWND box = Make(PassageMode, "We |saw ]##] birds|. ^6They {ran{ }far} [away[.");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("We saw ## birds. They ran far away.", WindowText(box));
    EXPECT_EQ(WindowText(box), PassageText());
    EXPECT_EQ((Spots_{{3, 15}}), Spots(Box.answerSpots));
    EXPECT_EQ((Spots_{{7, 8}}), Spots(Box.insertBoxes));
    EXPECT_EQ((Spots_{{22, 24}}), Spots(Box.underlineSpots));
    EXPECT_EQ((Spots_{{26, 28}}), Spots(Box.boldSpots));
    EXPECT_EQ((Spots_{{30, 33}}), Spots(Box.shadeSpots));
    EXPECT_EQ((Spots_{{17, '6'}}), Spots(Box.arrowMarks));

    // Other modes keep their text as given and have no lists.
    Make(EssayMode, "a |b| c");
    EXPECT_EQ("a |b| c", WindowText(Box.editWindow));
    EXPECT_EQ(nullptr, Box.answerSpots);
}

TEST_F(Passage, AnswersChosenByNumber) {
    // Four answers; a "^" ate the opening bar of a fifth, left unrecorded.
    const char* text = "|a| |b| |c| |d| ^|e|";
    const struct { int n, chosen; std::pair<int, int> selection; } cases[] = {
        {2, 2, {2, 3}}, {4, 4, {6, 7}}, {0, 0, {0, 0}},
        {7, 0, {0, 0}},   // beyond the count: none
        {-1, 0, {0, 0}},
        {5, 0, {0, 0}},   // counted but never recorded: none
    };
    for (const auto& c : cases) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lstrlenA(text) + 3);
        lstrcpyA(static_cast<char*>(GlobalLock(block)), text);
        GlobalUnlock(block);
        HostWindows::assignments.clear();
        CreateBox(block, 10, 20, 200, 300, "Arial", 16, 0, PassageMode, c.n, "", 0);
        EXPECT_EQ(5, SpotCount(Box.answerSpots));
        EXPECT_EQ(c.chosen, Box.currentAnswer) << c.n;
        EXPECT_EQ(c.selection, SelectionNow()) << c.n;
        EXPECT_EQ(std::vector<HostRecord>{Number("currentAnswer", c.chosen)},
                  HostWindows::assignments) << c.n;
    }
}

TEST_F(Passage, ReplaceModeSwapsKeepControlPassageAndListsAlike) {
    // Markup slack is small, so the long replace text makes passageText grow.
    HWND box = MakeReplacing("A |one| ]x] |two| {u{ ^6z.", "REPLACED TEXT!");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("A one x two u z.", WindowText(box));
    const int capacity = Box.textCapacity;

    // Chosen by number, the caret stays where the replacement leaves it.
    const struct {
        const char* what;
        int choose;
        const char* shown;
        Spots_ answers, boxes, underlines, arrows;
        std::pair<int, int> selection;
    } steps[] = {
        {"choose 1", 1, "A REPLACED TEXT! x two u z.", {{2, 16}, {19, 22}}, {{17, 17}},
         {{23, 23}}, {{25, '6'}}, {16, 16}},
        {"1 to 2", 2, "A one x REPLACED TEXT! u z.", {{2, 5}, {8, 22}}, {{6, 6}}, {{23, 23}},
         {{25, '6'}}, {22, 22}},
        {"unchoose", 0, "A one x two u z.", {{2, 5}, {8, 11}}, {{6, 6}}, {{12, 12}}, {{14, '6'}},
         {11, 11}},
    };
    for (const auto& s : steps) {
        SelectAnswer(s.choose);
        EXPECT_EQ(s.shown, WindowText(box)) << s.what;
        EXPECT_EQ(s.shown, PassageText()) << s.what;
        EXPECT_EQ(s.answers, Spots(Box.answerSpots)) << s.what;
        EXPECT_EQ(s.boxes, Spots(Box.insertBoxes)) << s.what;
        EXPECT_EQ(s.underlines, Spots(Box.underlineSpots)) << s.what;
        EXPECT_EQ(s.arrows, Spots(Box.arrowMarks)) << s.what;
        EXPECT_EQ(s.choose, Box.currentAnswer) << s.what;
        EXPECT_EQ(s.selection, SelectionNow()) << s.what;
        EXPECT_EQ(s.choose != 0, Box.savedSpotText != nullptr) << s.what;
    }
    EXPECT_GT(Box.textCapacity, capacity);
    EXPECT_EQ(0, SwapAnswerText(0, 0));
}

// A mark among an answer's words has nothing to mark while the answer shows the replace text:
// it is set aside, and back on its words whenever they are shown again. Marks behind move.
TEST_F(Passage, MarksNestedInAReplacedAnswerComeBackWithItsWords) {
    HWND box = MakeReplacing("A |one ]xy] two| B |c| ^6D.", "Z");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("A one xy two B c D.", WindowText(box));
    const struct {
        int choose;
        const char* shown;
        Spots_ boxes, arrows;
    } steps[] = {
        {1, "A Z B c D.", {{-8, -9}}, {{8, '6'}}},
        {0, "A one xy two B c D.", {{6, 7}}, {{17, '6'}}},
        {1, "A Z B c D.", {{-8, -9}}, {{8, '6'}}},
        {2, "A one xy two B Z D.", {{6, 7}}, {{17, '6'}}},
        {1, "A Z B c D.", {{-8, -9}}, {{8, '6'}}},
        {0, "A one xy two B c D.", {{6, 7}}, {{17, '6'}}},
    };
    std::string seen;
    for (const auto& s : steps) {
        seen += std::to_string(s.choose);
        SelectAnswer(s.choose);
        EXPECT_EQ(s.shown, WindowText(box)) << seen;
        EXPECT_EQ(s.shown, PassageText()) << seen;
        EXPECT_EQ(s.boxes, Spots(Box.insertBoxes)) << seen;
        EXPECT_EQ(s.arrows, Spots(Box.arrowMarks)) << seen;
        if (s.choose != 1) {
            ASSERT_GE(GetSpot(Box.insertBoxes, 1).lo, 0) << seen;
            EXPECT_EQ("xy", PassageText().substr(GetSpot(Box.insertBoxes, 1).lo, 2)) << seen;
        }
    }
}

TEST_F(Passage, ClicksInReplaceModeSwapAndTakeBack) {
    HWND box = MakeReplacing("|ab| |cd|", "XYZ", 2);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("ab XYZ", WindowText(box));
    EXPECT_EQ(2, Box.currentAnswer);

    SelectRange(1, 1);  // where a click on spot 1 puts the caret
    SelectAnswerAtCaret();
    EXPECT_EQ("XYZ cd", WindowText(box));
    EXPECT_EQ(1, Box.currentAnswer);
    EXPECT_EQ((std::pair<int, int>{0, 3}), SelectionNow());

    SelectRange(3, 3);  // just behind the chosen, replaced spot: a second click takes it back
    SelectAnswerAtCaret();
    EXPECT_EQ("ab cd", WindowText(box));
    EXPECT_EQ(0, Box.currentAnswer);
    EXPECT_EQ((std::pair<int, int>{0, 0}), SelectionNow());
    EXPECT_EQ(nullptr, Box.savedSpotText);
}

// The control refuses text beyond its limit (30000 characters unless set), which a long
// passage reaches: the replacement then went missing from the control while the passage kept
// it, each swap lost characters and later clicks chose the wrong spots.
TEST_F(Passage, SwapsGoPastTheControlsTextLimit) {
    HWND box = MakeReplacing("A |one| and |two|.", "LONGER REPLACEMENT");
    ASSERT_NE(nullptr, box);
    SendMessageA(box, EM_LIMITTEXT, GetWindowTextLengthA(box), 0);  // full, as a long passage is
    SelectAnswer(1);
    EXPECT_EQ("A LONGER REPLACEMENT and two.", WindowText(box));
    SelectAnswer(2);
    EXPECT_EQ("A one and LONGER REPLACEMENT.", WindowText(box));
    EXPECT_EQ(PassageText(), WindowText(box));
    SelectAnswer(0);
    EXPECT_EQ("A one and two.", WindowText(box));
}

TEST_F(Passage, LineExportsScrollToTheLineOrTheAnswer) {
    std::string text;
    for (int line = 1; line <= 30; ++line)
        text += (line == 20 ? std::string("|answer|") : "line " + std::to_string(line)) +
                (line < 30 ? "\r\n" : "");
    HWND box = Make(PassageMode, text.c_str(), 100);
    ASSERT_NE(nullptr, box);
    auto top = [&] { return static_cast<int>(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0)); };

    MakeLineVisible(5);
    EXPECT_EQ(4, top());
    EXPECT_TRUE(HostWindows::assignments.empty());
    MakeLineVisible(0);
    EXPECT_EQ(0, top());
    MakeLineVisible(999);  // past the last line: the end of the text
    EXPECT_GT(top(), 20);
    EXPECT_EQ(SendMessageA(box, EM_LINEINDEX, 29, 0) + 6, SelectionNow().first);

    SelectAnswer(1);
    MakeLineVisible(1);
    HostWindows::assignments.clear();
    MakeLineVisible(1);  // an answer is chosen: back to it, and told again
    EXPECT_EQ(std::vector<HostRecord>{Number("currentAnswer", 1)}, HostWindows::assignments);
    EXPECT_LE(top(), 19);
    EXPECT_GT(top(), 10);
    MakeLineVisibleForceIt(1);
    EXPECT_EQ(0, top());
    EXPECT_EQ(0, Box.paintSuspended);
}

// The examinee scrolls a long passage by its scroll bar and the wheel: a dragged thumb moves
// nothing until it is let go, a page and a wheel notch move it, and every scroll reaches the
// course with the next paint. The keyboard goes back to the runtime when a scroll ends.
TEST_F(Passage, ThumbReleasePageAndWheelScrollAPassage) {
    std::string text;
    for (int line = 1; line <= 40; ++line)
        text += "line " + std::to_string(line) + (line < 40 ? "\r\n" : "");
    HWND box = Make(PassageMode, text.c_str(), 100);
    ASSERT_NE(nullptr, box);
    auto top = [&] { return static_cast<int>(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0)); };
    // The scroll top line the course is told at the paint the scroll asks for, 0 for none.
    auto toldTopLine = [&] {
        HostWindows::assignments.clear();
        UpdateWindow(box);
        for (const HostRecord& record : HostWindows::assignments)
            if (record.name == "scrollTopLine")
                return std::stoi(record.value);
        return 0;
    };
    UINT wheelLines = 0;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &wheelLines, 0));
    ASSERT_GT(wheelLines, 0u);

    SetFocus(box);
    SendMessageA(box, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0);
    EXPECT_EQ(0, top()) << "the passage followed the dragged thumb";
    SendMessageA(box, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
    EXPECT_EQ(12, top()) << "the thumb let go at line 12";
    EXPECT_EQ(13, toldTopLine());
    EXPECT_EQ(box, GetFocus()) << "the keyboard went before the scroll ended";
    SendMessageA(box, WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(Box.parentWindow, GetFocus()) << "the keyboard stayed with the box";

    SendMessageA(box, WM_VSCROLL, SB_PAGEDOWN, 0);
    const int paged = top();
    EXPECT_GT(paged, 13) << "a page down from line 12";
    EXPECT_EQ(paged + 1, toldTopLine());
    SendMessageA(box, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(12, top()) << "a page up after a page down";

    SendMessageA(box, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(12 + static_cast<int>(wheelLines), top()) << "a notch down, " << wheelLines
                                                         << " lines a notch";
    EXPECT_EQ(13 + static_cast<int>(wheelLines), toldTopLine());
    SendMessageA(box, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(12, top()) << "a notch up";
    EXPECT_EQ(text, WindowText(box));
}

TEST_F(Passage, KeyAndBlueBoxStoredAsTheRulesSay) {
    EditboxErase();
    SetBlueBox(3, 5);  // no box: nothing stored
    EXPECT_EQ(0, Box.blueBoxHi);
    SetKeyYellowBox(2);  // no box: kept for the next
    Make(PassageMode, "|a| ]b]");
    EXPECT_EQ(2, Box.keyYellowBox);
    SetBlueBox(3, 5);
    EXPECT_EQ(3, Box.blueBoxLo);
    EXPECT_EQ(5, Box.blueBoxHi);
    EXPECT_EQ(0, FreezeScroll());
    EXPECT_EQ(0, Box.spotClicksEnabled);
    // A new box clears the blue box, thaws the clicks and shows no key: the key shown on a
    // passage is that passage's.
    Make(PassageMode, "|a|");
    EXPECT_EQ(0, Box.blueBoxHi);
    EXPECT_EQ(1, Box.spotClicksEnabled);
    EXPECT_EQ(0, Box.keyYellowBox) << "the last passage's key shows on the new one";
    // So does an erase: the next passage shows no key.
    SetKeyYellowBox(1);
    EditboxErase();
    EXPECT_EQ(0, Box.keyYellowBox) << "the key outlived its passage";
    Make(PassageMode, "|a|");
    EXPECT_EQ(0, Box.keyYellowBox);
}

}  // namespace
