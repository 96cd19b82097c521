/*
 * Reads an edit control's text, selection and layout, sends it keys and clicks, and finds and
 * decodes the blocks that hold a passage's lists. The reads go through Ask, which calls the
 * system's EDIT procedure directly, so a procedure installed over it does not see them. Input is
 * sent with SendMessageA instead and takes the window's normal path, with the thread's key table
 * set to match before each key message. FindLists picks out six blocks by size, and ReadList turns
 * one of them into entries.
 */
#include "tests/session/session_control.h"

#include <algorithm>
#include <cstdint>

#include "host/keys.h"

namespace session {

// The class procedure is looked up on the first call and kept for the later ones.
LRESULT Ask(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    static const WNDPROC editClass = [] {
        WNDCLASSA wc = {};
        GetClassInfoA(nullptr, "EDIT", &wc);
        return wc.lpfnWndProc;
    }();
    return CallWindowProcA(editClass, box, message, wParam, lParam);
}

std::string ControlText(HWND box) {
    const int length = static_cast<int>(Ask(box, WM_GETTEXTLENGTH));
    std::string text(length + 1, '\0');
    Ask(box, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]));
    // WM_GETTEXTLENGTH may report more than the text's real length, so the string is cut at the
    // terminator.
    text.resize(lstrlenA(text.c_str()));
    return text;
}

Selection ControlSelection(HWND box) {
    DWORD start = 0, end = 0;
    // The ends come back through the pointers because the packed return value has just 16 bits for
    // each.
    Ask(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

RECT FormatRect(HWND box) {
    RECT rect = {};
    Ask(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

bool CellOf(HWND box, int p, POINT* at) {
    const LRESULT pos = Ask(box, EM_POSFROMCHAR, p);
    if (pos == -1)
        return false;
    // The cast to short keeps the sign, since a character scrolled out of view can have negative
    // coordinates.
    at->x = static_cast<short>(LOWORD(pos));
    at->y = static_cast<short>(HIWORD(pos));
    const RECT rect = FormatRect(box);
    // The cell's full height has to fit, but across the line just its left edge is tested.
    return at->x >= rect.left && at->x < rect.right && at->y >= rect.top &&
           at->y + kCellHeight <= rect.bottom;
}

View ViewOf(HWND box) {
    View view;
    if (!box)
        return view;
    const RECT rect = FormatRect(box);
    const int length = static_cast<int>(Ask(box, WM_GETTEXTLENGTH));
    const int lines = static_cast<int>(Ask(box, EM_GETLINECOUNT));
    const int top = static_cast<int>(Ask(box, EM_GETFIRSTVISIBLELINE));
    const int shown = (rect.bottom - rect.top) / kCellHeight;
    // The division drops a line that is partly shown. With top 3 and room for ten lines, last is
    // 12, or the text's final line if that comes sooner.
    const int last = std::min(lines - 1, top + shown - 1);
    view.lines = lines;
    if (last < top || length == 0)
        return view;
    view.first = static_cast<int>(Ask(box, EM_LINEINDEX, top));
    const int lastStart = static_cast<int>(Ask(box, EM_LINEINDEX, last));
    // Start plus length is the place behind the line's text, so a line end there is included. On
    // the final line that would be past the text, hence the limit.
    view.last = std::min(length - 1, lastStart + static_cast<int>(Ask(box, EM_LINELENGTH, lastStart)));
    return view;
}

POINT Presentation(HWND box, POINT client, const BoxArgs& args) {
    RECT window = {};
    GetWindowRect(box, &window);
    POINT screen = client;
    ClientToScreen(box, &screen);
    // Subtracting the window's corner, not the client area's, keeps the border in: with args.x 100
    // and a border of 1, client x 5 becomes 106.
    return {args.x + screen.x - window.left, args.y + screen.y - window.top};
}

int BoxLayout::LineCount() const {
    return static_cast<int>(Ask(box_, EM_GETLINECOUNT));
}

int BoxLayout::LineOf(int p) const {
    return static_cast<int>(Ask(box_, EM_LINEFROMCHAR, p));
}

bool BoxLayout::CellOf(int p, int* x, int* y) const {
    POINT at;
    // Qualified because the member of the same name hides the free function here.
    if (!session::CellOf(box_, p, &at))
        return false;
    *x = at.x;
    *y = at.y;
    return true;
}

int BoxLayout::CharAt(int x, int y) const {
    return LOWORD(Ask(box_, EM_CHARFROMPOS, 0, MAKELPARAM(x, y)));
}

int BoxLayout::Bottom() const {
    return FormatRect(box_).bottom;
}

namespace {

LPARAM KeyParam(const KeyStroke& key, bool up) {
    const LPARAM scan = MapVirtualKeyA(key.vk, MAPVK_VK_TO_VSC);
    // The layout of a key message's lParam: repeat count 1, scan code from bit 16, extended flag
    // in bit 24, and for a release bits 30 and 31.
    return 1 | (scan << 16) | (key.extended ? 1 << 24 : 0) | (up ? static_cast<LPARAM>(0xC0000000u) : 0);
}

void SetKey(BYTE vk, bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    state[vk] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

}  // namespace

// Clears the toggle states, such as Caps Lock, along with the pressed keys.
void ClearKeys() {
    BYTE state[256] = {};
    SetKeyboardState(state);
}

// Presses the keys in order and releases them in reverse, with a character message for the last
// one alone. A combination that does not parse sends nothing.
void SendKeys(const std::string& combo) {
    std::vector<KeyStroke> keys;
    std::string error;
    if (!ParseKeyCombo(combo, &keys, &error))
        return;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SetKey(static_cast<BYTE>(keys[i].vk), true);
        // Asked afresh for each key, since handling the previous message may have moved the focus.
        HWND got = GetFocus();
        if (got)
            SendMessageA(got, WM_KEYDOWN, keys[i].vk, KeyParam(keys[i], false));
        if (i + 1 == keys.size()) {
            BYTE state[256];
            GetKeyboardState(state);
            WORD made = 0;
            const UINT scan = MapVirtualKeyA(keys[i].vk, MAPVK_VK_TO_VSC);
            // ToAscii sees the modifiers already held in the table; 1 means exactly one character.
            // The key-down may have destroyed the window, so it is tested again.
            if (ToAscii(keys[i].vk, scan, state, &made, 0) == 1 && got && IsWindow(got))
                SendMessageA(got, WM_CHAR, made & 0xFF, KeyParam(keys[i], false));
        }
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        SetKey(static_cast<BYTE>(keys[i].vk), false);
        if (HWND focus = GetFocus())
            SendMessageA(focus, WM_KEYUP, keys[i].vk, KeyParam(keys[i], true));
    }
}

void SendClick(HWND box, POINT at, ClickHow how) {
    const LPARAM point = MAKELPARAM(at.x, at.y);
    if (how == ClickHow::Right) {
        SendMessageA(box, WM_RBUTTONDOWN, MK_RBUTTON, point);
        SendMessageA(box, WM_RBUTTONUP, 0, point);
        return;
    }
    const KeyStroke modifier = {static_cast<unsigned short>(how == ClickHow::Shift ? VK_SHIFT : VK_CONTROL), false};
    const bool modified = how == ClickHow::Shift || how == ClickHow::Ctrl;
    const WPARAM keys = how == ClickHow::Shift ? MK_SHIFT : how == ClickHow::Ctrl ? MK_CONTROL : 0;
    if (modified) {
        SetKey(static_cast<BYTE>(modifier.vk), true);
        if (HWND focus = GetFocus())
            SendMessageA(focus, WM_KEYDOWN, modifier.vk, KeyParam(modifier, false));
    }
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
    SendMessageA(box, WM_LBUTTONUP, keys, point);
    // A double click follows a complete single click, as the system sends it.
    if (how == ClickHow::Double) {
        SendMessageA(box, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        SendMessageA(box, WM_LBUTTONUP, 0, point);
    }
    if (modified) {
        SetKey(static_cast<BYTE>(modifier.vk), false);
        if (HWND focus = GetFocus())
            SendMessageA(focus, WM_KEYUP, modifier.vk, KeyParam(modifier, true));
    }
}

// A list of n entries takes 2n + 1 words of four bytes, so two entries make 20 bytes. The search
// runs on after a match, so the last fitting run wins; -1 means none.
int FindLists(const std::vector<std::pair<HGLOBAL, SIZE_T>>& made, const Lists& expected,
              std::size_t from) {
    int found = -1;
    for (std::size_t i = from; i + kListKinds <= made.size(); ++i) {
        bool all = true;
        for (int kind = 0; kind < kListKinds && all; ++kind)
            all = made[i + kind].second == (2 * expected.of[kind].size() + 1) * sizeof(std::int32_t);
        if (all)
            found = static_cast<int>(i);
    }
    return found;
}

// The first word is the count, and entry i, from 1, has its pair at words 2i - 1 and 2i. A place
// set aside is stored as -2 minus itself, so 3 is held as -5; an arrow's code is stored unchanged.
bool ReadList(HGLOBAL block, bool arrows, std::vector<Entry>* entries) {
    const auto* words = static_cast<const std::int32_t*>(GlobalLock(block));
    if (!words)
        return false;
    entries->clear();
    for (int i = 1; i <= words[0]; ++i) {
        const int lo = words[2 * i - 1], hi = words[2 * i];
        if (lo == -1 && hi == -1)
            entries->push_back(Entry{});
        else if (lo <= -2)
            entries->push_back({Entry::Aside, -2 - lo, arrows ? hi : -2 - hi});
        else
            entries->push_back(PlacedAt(lo, hi));
    }
    GlobalUnlock(block);
    return true;
}

}  // namespace session
