#include "edit/box_state.h"

// Zero when the module is loaded, but for the colours a box has not saved yet and the clicks.
EditBoxState Box = [] {
    EditBoxState state = {};
    state.savedHighlightColor = 0x800000;
    state.savedHighlightTextColor = 0xFFFFFF;
    state.spotClicksEnabled = 1;
    return state;
}();
