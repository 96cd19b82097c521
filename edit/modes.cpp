#include "edit/modes.h"

BoxMode ChooseMode(int argument) {
    switch (argument) {
    case PlainMode:
    case EssayMode:
    case BrowseMode:
        return static_cast<BoxMode>(argument);
    default:
        return PassageMode;
    }
}

namespace {
// WS_POPUP | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_NOHIDESEL | ES_MULTILINE
const std::uint32_t kPassageStyle = 0xD0A00104;
// WS_POPUP | WS_VISIBLE | WS_BORDER | ES_NOHIDESEL | ES_PASSWORD | ES_AUTOVSCROLL |
// ES_MULTILINE; a multi-line control ignores ES_PASSWORD, so the essay shows in clear.
const std::uint32_t kEssayStyle = 0x90800164;
const char kBoxName[] = "tpEditBoxName";
}  // namespace

BoxWindowStyle StyleForMode(BoxMode mode) {
    switch (mode) {
    case PlainMode:
        return {kPassageStyle, nullptr, false, false, false};
    case EssayMode:
    case BrowseMode:
        return {kEssayStyle, kBoxName, true, true, true};
    case PassageMode:
    default:
        return {kPassageStyle, kBoxName, true, false, false};
    }
}

bool BoxKeepsFocus(BoxMode mode) {
    return mode == EssayMode || mode == BrowseMode;
}
