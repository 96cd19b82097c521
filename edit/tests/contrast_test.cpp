// Contrast colour schemes: a passage's decorations and an essay's selection in the window's own
// colours, on four schemes set as a user sets them (SetSysColors, put back afterwards), with a
// runtime that colours the box itself, and through a change of scheme while a box is up.
// ctest runs these suites (Contrast*) apart, with the label contrast, at 24 and 16 bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/box_state.h"
#include "edit/painting.h"
#include "edit/tests/painting_fixture.h"

namespace {

// A scheme as a user sets it: the window, its text, and the selection colours.
struct Scheme {
    const char* name;
    COLORREF window, text, highlight, highlightText;
    // The insertion box's ground, worked out by hand: as far from the text colour towards the
    // window as RGB(24, 24, 24) lies from black towards white.
    COLORREF insertBoxGround;
};
// The first is the prefix's own (white and black); the others as contrast schemes set them.
const Scheme kSchemes[] = {
    {"default", RGB(255, 255, 255), RGB(0, 0, 0), 0, 0, RGB(24, 24, 24)},
    {"black on white", RGB(255, 255, 255), RGB(0, 0, 0), RGB(55, 0, 110), RGB(255, 255, 255),
     RGB(24, 24, 24)},
    {"white on black", RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0),
     RGB(231, 231, 231)},
    {"yellow on black", RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 0, 0),
     RGB(231, 231, 0)},
};
const Scheme& kDefault = kSchemes[0];
const Scheme& kWhiteOnBlack = kSchemes[2];

// Sets a scheme's colours for the life of the object and puts the ones found back; the default
// scheme changes nothing.
class SchemeSet {
public:
    explicit SchemeSet(const Scheme& scheme) {
        for (int i = 0; i < 4; ++i)
            found_[i] = GetSysColor(kElements[i]);
        if (&scheme == &kDefault)
            return;
        const COLORREF colours[4] = {scheme.window, scheme.text, scheme.highlight,
                                     scheme.highlightText};
        SetSysColors(4, kElements, colours);
        changed_ = true;
    }
    ~SchemeSet() {
        if (changed_)
            SetSysColors(4, kElements, found_);
    }
    SchemeSet(const SchemeSet&) = delete;
    SchemeSet& operator=(const SchemeSet&) = delete;

private:
    static constexpr int kElements[4] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                                         COLOR_HIGHLIGHTTEXT};
    COLORREF found_[4] = {};
    bool changed_ = false;
};

// A runtime that colours the box: its main window, the box's parent, answers WM_CTLCOLOREDIT
// with its own colours while `hostColours` is set.
struct HostColours {
    COLORREF text, ground;
};
const HostColours kNavyOnCream = {RGB(0, 0, 128), RGB(255, 255, 224)};
const COLORREF kNavyOnCreamBoxGround = RGB(24, 24, 137);  // 128 + (224 - 128) * 24 / 255
const HostColours* hostColours = nullptr;
WNDPROC hostProcedure = nullptr;
HBRUSH hostBrush = nullptr;

LRESULT CALLBACK ColouringHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLOREDIT && hostColours) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, hostColours->text);
        SetBkColor(dc, hostColours->ground);
        if (hostBrush)
            DeleteObject(hostBrush);
        hostBrush = CreateSolidBrush(hostColours->ground);
        return reinterpret_cast<LRESULT>(hostBrush);
    }
    return CallWindowProcA(hostProcedure, window, message, wParam, lParam);
}

class Contrast : public Painting {
protected:
    void SetUp() override {
        Painting::SetUp();
        hostColours = nullptr;
        hostProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            host.main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ColouringHost)));
    }
    void TearDown() override {
        Painting::TearDown();
        SetWindowLongPtrA(host.main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProcedure));
        hostColours = nullptr;
    }

    // Every decoration once, on a fixed-pitch font:
    //   line 0: answer 1 (chosen) "AAAA", insertion box "B  B", underlined "CCCC", bold "DDDD"
    //   line 1: shaded "EEEE", answer 2 "FFFF", the key
    //   line 2: a black arrow at column 1 and a yellow one at column 8, over blanks
    static constexpr const char* kText =
        "AAAA B  B CCCC DDDD\r\nEEEE FFFF\r\n                    \r\n ";
    enum : int { kLine1 = 21, kLine2 = 32 };
    void DecoratedPassage() {
        Passage(kText);
        Spots(&Box.answerSpots, {{0, 4}, {kLine1 + 5, kLine1 + 9}});
        Spots(&Box.insertBoxes, {{5, 8}});
        Spots(&Box.underlineSpots, {{10, 13}});
        Spots(&Box.boldSpots, {{15, 18}});
        Spots(&Box.shadeSpots, {{kLine1, kLine1 + 3}});
        Spots(&Box.arrowMarks, {{kLine2 + 1, '6'}, {kLine2 + 8, '7'}});
        Box.currentAnswer = 1;
        Box.keyYellowBox = 2;
    }

    // The checks of every decoration on a window of these colours; `what` names the case.
    void ExpectDecorations(const std::string& what, COLORREF window, COLORREF text,
                           COLORREF insertBoxGround) {
        const COLORREF W = ShownColour(box, window), T = ShownColour(box, text);
        const COLORREF G = ShownColour(box, insertBoxGround);
        // The box as painted without its bold stretch (the window procedure's own paint
        // decorates too), then with every decoration.
        const HGLOBAL bold = Box.boldSpots;
        Box.boldSpots = nullptr;
        Paint(false);
        const Pixels control = picture;
        Box.boldSpots = bold;
        Paint();
        // The control itself follows the colours (the ground between two stretches).
        EXPECT_TRUE(Pixel(X(4) + 1, Top(0) + 8, W)) << what << ": the window's ground";
        // The chosen answer: the window's colours swapped.
        EXPECT_TRUE(Pixel(X(0) + 1, Top(0), T)) << what << ": the chosen answer's ground";
        EXPECT_GT(Count(W, 0, 0, 3), 10) << what << ": the chosen answer's characters";
        // The insertion box (a blank at column 6): rules of the window's colour at its top and
        // bottom, of the text two rows down, its ground near the text colour, its characters
        // in the window's colour.
        const struct { int row; COLORREF colour; } rows[] = {
            {kTopRuleRow, W},        {kTopRuleRow + 1, G},    {kInnerRuleRow, T},
            {kInnerRuleRow + 1, G},  {kBottomRuleRow - 1, G}, {kBottomRuleRow, W},
        };
        for (const auto& r : rows)
            EXPECT_TRUE(Pixel(X(6), Top(0) + r.row, r.colour))
                << what << ": the insertion box, row " << r.row;
        EXPECT_GT(Count(W, 0, 5, 5) - 2 * charWidth, 3) << what << ": the box's characters";
        // The underline in the text colour, under its stretch alone.
        const int underline = Top(0) + kUnderlineRow;
        EXPECT_TRUE(Pixel(X(10), Top(0) + kBelowLineRow, W)) << what << ": below the line";
        EXPECT_TRUE(Pixel(X(10), underline, T)) << what << ": the underline";
        EXPECT_TRUE(Pixel(X(14) - 1, underline, T)) << what << ": the underline's end";
        EXPECT_TRUE(Pixel(X(14), underline, W)) << what << ": behind the underline";
        // Bold: every stroke of the control's text again a pixel to the right, in its colour.
        int strokes = 0;
        for (int y = Top(0); y < Top(1); ++y)
            for (int x = X(15); x < X(16); ++x)
                if (control.At(x, y) == T) {
                    ++strokes;
                    EXPECT_TRUE(Pixel(x + 1, y, T)) << what << ": a bold stroke again";
                }
        EXPECT_GT(strokes, 5) << what << ": the control's strokes of the bold stretch";
        // The light fixed grounds keep their colours and black text.
        EXPECT_TRUE(Pixel(X(0) + 1, Top(1) + 1, grey)) << what << ": the shade";
        EXPECT_GT(Count(kBlack, 1, 0, 3), 5) << what << ": the shade's characters";
        EXPECT_TRUE(Pixel(X(5) + 1, Top(1) + 1, key)) << what << ": the key answer";
        EXPECT_GT(Count(kBlack, 1, 5, 8), 5) << what << ": the key answer's characters";
        // The black arrow in the text colour, its shape whole; the yellow one as its icon.
        Pixels arrow = {X(1), Top(2), 32, 16, {}};
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 32; ++col)
                arrow.colours.push_back(ArrowAt(row, col) == Outside ? W : T);
        EXPECT_TRUE(SamePixels(arrow, Part(X(1), Top(2), 32, 16))) << what << ": the black arrow";
        const int middle = Top(2) + kArrowMiddleRow;
        EXPECT_TRUE(Pixel(X(8) + kArrowShaftStart, middle, kBlack))
            << what << ": the yellow arrow's outline";
        EXPECT_TRUE(Pixel(X(8) + kArrowShaftStart + 6, middle, arrowYellow))
            << what << ": the yellow arrow's fill";
    }
};

TEST_F(Contrast, DecorationsInTheWindowsColoursOnEveryScheme) {
    UseArrowIcons();
    ASSERT_EQ(kDefault.window, GetSysColor(COLOR_WINDOW)) << "the prefix's own window colour";
    ASSERT_EQ(kDefault.text, GetSysColor(COLOR_WINDOWTEXT)) << "the prefix's own text colour";
    for (const Scheme& scheme : kSchemes) {
        SchemeSet set(scheme);
        DecoratedPassage();
        ExpectDecorations(scheme.name, scheme.window, scheme.text, scheme.insertBoxGround);
        EditboxErase();
    }
}

TEST_F(Contrast, ARuntimeThatColoursTheBoxGetsItsColours) {
    UseArrowIcons();
    hostColours = &kNavyOnCream;
    DecoratedPassage();
    ExpectDecorations("navy on cream", kNavyOnCream.ground, kNavyOnCream.text,
                      kNavyOnCreamBoxGround);
}

TEST_F(Contrast, AnEssaySelectionIsTheWindowsColoursSwappedAndTheErasePutsTheSchemesBack) {
    ASSERT_EQ(nullptr, GetModuleHandleA("LOGBOOK.DLL")) << "the companion leaves the colours be";
    const HostColours navy = kNavyOnCream;
    struct Row {
        const char* what;
        const Scheme& scheme;
        const HostColours* host;
    };
    const Row rows[] = {
        {"default", kSchemes[0], nullptr},         {"black on white", kSchemes[1], nullptr},
        {"white on black", kSchemes[2], nullptr},  {"yellow on black", kSchemes[3], nullptr},
        {"a runtime's navy on cream", kSchemes[0], &navy},
    };
    for (const Row& row : rows) {
        SchemeSet set(row.scheme);
        hostColours = row.host;
        const Colors desktop = SelectionColors();
        const Colors essay = row.host ? Colors{row.host->text, row.host->ground}
                                      : Colors{row.scheme.text, row.scheme.window};
        for (int mode : {EssayMode, BrowseMode}) {
            ASSERT_NE(nullptr, Make(mode, "Selected words")) << row.what;
            EXPECT_EQ(essay, SelectionColors()) << row.what << ", mode " << mode;
            EditboxErase();
            EXPECT_EQ(desktop, SelectionColors()) << row.what << ", mode " << mode;
        }
        hostColours = nullptr;
    }
}

// The three ways a new scheme is announced, each to a box already painted: the runtime's
// answer changes (as a scheme would change the system's) and the message reaches the box.
TEST_F(Contrast, ASchemeChangeWhileAPassageIsUpRepaintsItInTheNewColours) {
    const HostColours before = {RGB(0, 0, 0), RGB(255, 255, 255)};
    const HostColours after = {RGB(255, 255, 255), RGB(0, 0, 0)};
    const struct {
        const char* what;
        UINT message;
    } rows[] = {
        {"WM_SYSCOLORCHANGE", WM_SYSCOLORCHANGE},
        {"WM_SETTINGCHANGE", WM_SETTINGCHANGE},
        {"WM_THEMECHANGED", 0x031A},
    };
    for (const auto& row : rows) {
        hostColours = &before;
        DecoratedPassage();
        Paint();
        ASSERT_TRUE(Pixel(X(0) + 1, Top(0), kBlack)) << row.what << ": the chosen answer";
        // Nothing changed: nothing to paint again.
        SendMessageA(box, row.message, 0, 0);
        EXPECT_FALSE(GetUpdateRect(box, nullptr, FALSE)) << row.what << ", nothing changed";
        hostColours = &after;
        SendMessageA(box, row.message, 0, 0);
        EXPECT_TRUE(GetUpdateRect(box, nullptr, FALSE)) << row.what << ", new colours";
        UpdateWindow(box);  // the window procedure's own paint
        Grab();
        EXPECT_TRUE(Pixel(X(0) + 1, Top(0), kWhite)) << row.what << ": the chosen answer";
        EXPECT_TRUE(Pixel(X(4) + 1, Top(0) + 8, kBlack)) << row.what << ": the window's ground";
        EditboxErase();
    }
}

// The high-contrast shortcut pressed while an essay is up: the system's colours change, the
// selection colours with them, and the box hears of it (WM_SYSCOLORCHANGE, sent to it by
// SetSysColors). Its selection follows the new window colours, and its erase gives back the
// new scheme's selection colours, not the ones it found at its creation.
TEST_F(Contrast, ASchemeChangeWhileAnEssayIsUpGivesTheNewSchemesSelectionColoursBack) {
    ASSERT_EQ(nullptr, GetModuleHandleA("LOGBOOK.DLL")) << "the companion leaves the colours be";
    const Colors newScheme = {kWhiteOnBlack.highlight, kWhiteOnBlack.highlightText};
    const Colors newEssay = {kWhiteOnBlack.text, kWhiteOnBlack.window};
    for (bool active : {true, false}) {
        const std::string what = active ? "runtime active" : "runtime inactive";
        HWND essay = Make(EssayMode, "Selected words");
        ASSERT_NE(nullptr, essay);
        ASSERT_EQ(kEssay, SelectionColors()) << what;
        if (!active) {
            SendMessageA(essay, WM_ACTIVATEAPP, FALSE, 0);
            ASSERT_EQ(kDesktop, SelectionColors()) << what;
        }
        {
            SchemeSet set(kWhiteOnBlack);
            EXPECT_EQ(active ? newEssay : newScheme, SelectionColors()) << what;
            if (!active) {
                SendMessageA(essay, WM_ACTIVATEAPP, TRUE, 0);
                EXPECT_EQ(newEssay, SelectionColors()) << what << ", active again";
            }
            EditboxErase();
            EXPECT_EQ(newScheme, SelectionColors()) << what << ", erased";
        }
        SetSelectionColors(kDesktopHighlight, kDesktopHighlightText);
    }
}

}  // namespace
