#include "edit/selection_colors.h"

#include <windows.h>

#include "edit/box_colours.h"
#include "edit/box_state.h"
#include "edit/colour_rules.h"

namespace {

SelectionColours ShownSelectionColours() {
    return {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
}

// The change is system-wide, and announced (WM_SYSCOLORCHANGE) to every top-level window, the
// box among them, before SetSysColors returns: what the box has set is recorded first.
void SetSelectionColours(SelectionColours colours) {
    const int elements[2] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF values[2] = {colours.highlight, colours.highlightText};
    SetSysColors(2, elements, values);
}

}  // namespace

void SetEssayHighlightColors(int on) {
    if (!on) {
        Box.essayColorsOn = 0;
        SetSelectionColours({Box.savedHighlightColor, Box.savedHighlightTextColor});
        return;
    }
    // The window's colours swapped: black and white on the system's default colours. Before
    // the box's window is made, the system's window colours; FollowBoxColours looks again.
    const SelectionColours essay = EssaySelectionColours(CurrentBoxColours());
    Box.essayColorsOn = 1;
    Box.essayHighlightColor = essay.highlight;
    Box.essayHighlightTextColor = essay.highlightText;
    SetSelectionColours(essay);
}

void FollowBoxColours(WindowColours now) {
    const SchemeChangeEffect effect = AfterSchemeChange(
        {Box.savedHighlightColor, Box.savedHighlightTextColor}, ShownSelectionColours(),
        Box.essayColorsOn != 0, {Box.essayHighlightColor, Box.essayHighlightTextColor},
        EssaySelectionColours(now));
    Box.savedHighlightColor = effect.saved.highlight;
    Box.savedHighlightTextColor = effect.saved.highlightText;
    if (effect.setEssayColours)
        SetEssayHighlightColors(1);
}

int LogbookLoaded() {
    return GetModuleHandleA("LOGBOOK.DLL") ? 1 : 0;
}
