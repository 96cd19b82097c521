// What the EDIT control behind the box receives, in order, and a comparison with an expected
// list in the manner of the conformance suites of Win32 reimplementations: each expected entry
// is a message with flags saying which of its parameters must match and whether it may be
// missing; the received messages must follow the list with nothing left over.
//
// Questions the box puts to the control (its selection, formatting rectangle, lines, text)
// change nothing and may be asked as often as the code likes: they are left out of the
// comparison, as are the input-method notifications the system sends with the keyboard.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace message_sequence {

// One message as the control got it; for a text the message carries, the text itself.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;
};

enum Flags : unsigned {
    kWparam = 1,         // wParam must be the one given
    kLparam = 2,         // lParam must be the one given
    kText = 4,           // the text lParam points at must be the one given
    kOptional = 8,       // may be missing
    kTheMessage = 16,    // the message under test itself, its wParam and lParam unchanged
    kToHostWindow = 32,  // wParam must be one of the runtime's windows (where the keyboard
                         // went: first to the main window the runtime's activation brings up)
};

struct Expected {
    UINT message;
    unsigned flags;
    WPARAM wParam;
    LPARAM lParam;
    const char* text;
};
using Sequence = std::vector<Expected>;

inline Sequence operator+(Sequence a, const Sequence& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The message under test, passed on unchanged.
inline Sequence TheMessage() {
    return {{0, kTheMessage, 0, 0, nullptr}};
}
// Every selection change of the box: the range selected, then the caret scrolled into view.
inline Sequence Selects(int from, int to) {
    return {{EM_SETSEL, kWparam | kLparam, static_cast<WPARAM>(from), static_cast<LPARAM>(to),
             nullptr},
            {EM_SCROLLCARET, 0, 0, 0, nullptr}};
}
// The keyboard handed back to the runtime's window. A box that is a pop-up of its own
// (passages and essays are) was made active with the keyboard, and is made inactive first.
inline Sequence KeyboardToHost() {
    return {{WM_NCACTIVATE, kWparam | kOptional, FALSE, 0, nullptr},
            {WM_ACTIVATE, kWparam | kOptional, WA_INACTIVE, 0, nullptr},
            {WM_KILLFOCUS, kToHostWindow, 0, 0, nullptr}};
}
// What painting a window whose update region asks for it may bring: its frame and its ground.
inline Sequence MayPaintFrameAndGround() {
    return {{WM_NCPAINT, kOptional, 0, 0, nullptr}, {WM_ERASEBKGND, kOptional, 0, 0, nullptr}};
}

// A change of the system colours, which every window is told of and which repaints them.
inline Sequence SystemColoursChanged() {
    return {{WM_SYSCOLORCHANGE, 0, 0, 0, nullptr},
            {WM_PAINT, kOptional, 0, 0, nullptr},
            {WM_NCPAINT, kOptional, 0, 0, nullptr},
            {WM_ERASEBKGND, kOptional, 0, 0, nullptr}};
}

inline bool IsQuestion(UINT message) {
    static const UINT questions[] = {
        EM_GETSEL,      EM_GETRECT,        WM_GETFONT,         EM_GETFIRSTVISIBLELINE,
        EM_LINEFROMCHAR, EM_LINEINDEX,     EM_POSFROMCHAR,     EM_CHARFROMPOS,
        WM_GETTEXTLENGTH, WM_GETTEXT,      EM_GETLINECOUNT,    EM_LINELENGTH,
        EM_GETLIMITTEXT, EM_GETMODIFY,     EM_GETTHUMB,        WM_GETDLGCODE,
        WM_IME_SETCONTEXT, WM_IME_NOTIFY,  WM_GETICON,
    };
    return std::find(std::begin(questions), std::end(questions), message) != std::end(questions);
}

inline std::string MessageName(UINT message) {
    static const struct { UINT message; const char* name; } names[] = {
        {WM_SETCURSOR, "WM_SETCURSOR"},       {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"},   {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},               {WM_CHAR, "WM_CHAR"},
        {WM_IME_CHAR, "WM_IME_CHAR"},         {WM_UNICHAR, "WM_UNICHAR"},
        {WM_PASTE, "WM_PASTE"},               {WM_CUT, "WM_CUT"},
        {WM_CLEAR, "WM_CLEAR"},               {WM_UNDO, "WM_UNDO"},
        {EM_UNDO, "EM_UNDO"},                 {EM_REPLACESEL, "EM_REPLACESEL"},
        {WM_SETTEXT, "WM_SETTEXT"},           {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},       {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
        {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},     {WM_VSCROLL, "WM_VSCROLL"},
        {WM_PAINT, "WM_PAINT"},               {WM_NCPAINT, "WM_NCPAINT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},     {0x0118, "caret blink (0x0118)"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},   {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},       {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {EM_SETSEL, "EM_SETSEL"},             {EM_SCROLLCARET, "EM_SCROLLCARET"},
        {EM_SETREADONLY, "EM_SETREADONLY"},   {EM_LIMITTEXT, "EM_LIMITTEXT"},
        {WM_SETFONT, "WM_SETFONT"},           {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},         {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"},
        {WM_STYLECHANGING, "WM_STYLECHANGING"}, {WM_STYLECHANGED, "WM_STYLECHANGED"},
    };
    for (const auto& n : names)
        if (n.message == message)
            return n.name;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

inline std::string Describe(const Received& r) {
    std::string out = MessageName(r.message) + "(" + std::to_string(r.wParam) + ", " +
                      std::to_string(r.lParam) + ")";
    if (r.message == EM_REPLACESEL || r.message == WM_SETTEXT)
        out += " \"" + r.text + "\"";
    return out;
}

inline std::string Describe(const Expected& e) {
    if (e.flags & kTheMessage)
        return "the message itself, unchanged";
    std::string out = MessageName(e.message) + "(";
    out += (e.flags & kWparam) ? std::to_string(e.wParam)
           : (e.flags & kToHostWindow) ? std::string("a runtime window")
                                       : std::string("any");
    out += ", ";
    out += (e.flags & kLparam) ? std::to_string(e.lParam) : std::string("any");
    out += ")";
    if (e.flags & kText)
        out += std::string(" \"") + e.text + "\"";
    if (e.flags & kOptional)
        out += ", optional";
    return out;
}

// `sent` is the message under test; `hostWindow` where the keyboard goes back to.
inline bool Matches(const Expected& e, const Received& r, const Received& sent, HWND hostWindow) {
    if (e.flags & kTheMessage)
        return r.message == sent.message && r.wParam == sent.wParam && r.lParam == sent.lParam;
    if (r.message != e.message)
        return false;
    if ((e.flags & kWparam) && r.wParam != e.wParam)
        return false;
    if (e.flags & kToHostWindow) {
        const HWND to = reinterpret_cast<HWND>(r.wParam);
        if (!to || (to != hostWindow && to != GetAncestor(hostWindow, GA_ROOT)))
            return false;
    }
    if ((e.flags & kLparam) && r.lParam != e.lParam)
        return false;
    return !(e.flags & kText) || r.text == e.text;
}

// "" when `received` (questions left out) follows `expected`; else what went wrong, with
// both lists.
inline std::string Compare(const Sequence& expected, const std::vector<Received>& received,
                           const Received& sent, HWND hostWindow) {
    std::vector<Received> acts;
    for (const Received& r : received)
        if (!IsQuestion(r.message))
            acts.push_back(r);
    std::string fault;
    size_t next = 0;
    for (const Expected& e : expected) {
        if (next < acts.size() && Matches(e, acts[next], sent, hostWindow)) {
            ++next;
            continue;
        }
        if (e.flags & kOptional)
            continue;
        fault = "expected " + Describe(e) + " as message " + std::to_string(next + 1) +
                ", found " + (next < acts.size() ? Describe(acts[next]) : "nothing more");
        break;
    }
    if (fault.empty() && next < acts.size())
        fault = "found " + Describe(acts[next]) + " after the last one expected";
    if (fault.empty())
        return "";
    fault += "\n  expected:";
    for (const Expected& e : expected)
        fault += "\n    " + Describe(e);
    fault += "\n  received (questions left out):";
    for (const Received& r : acts)
        fault += "\n    " + Describe(r);
    return fault;
}

}  // namespace message_sequence
