// The passage box's rules of EditDlg: the keyboard stays away from the text and the focus
// with the runtime, clicks choose answers, every paint draws the decorations.
#include "edit/passage_messages.h"

#include "edit/box_state.h"
#include "edit/control.h"
#include "edit/monitor.h"
#include "edit/painting.h"
#include "edit/spots.h"

namespace {

enum : UINT {
    WM_CARET_BLINK = 0x0118,  // the system timer with which the control blinks its caret
};

// What the decorations are drawn with: the control's own font, a black pen, and only inside
// the formatting rectangle, where the control puts its text.
struct PaintTools {
    HDC dc;
    HRGN clip;
    HPEN pen;
    HGDIOBJ previousPen, previousFont;
};

PaintTools PreparePaint() {
    PaintTools tools = {};
    tools.dc = GetDC(Box.editWindow);
    if (!tools.dc)
        return tools;
    RECT rect = {};
    AskControl(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    tools.clip = CreateRectRgnIndirect(&rect);
    SelectClipRgn(tools.dc, tools.clip);
    tools.pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    tools.previousPen = SelectObject(tools.dc, tools.pen);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(AskControl(WM_GETFONT, 0, 0));
    tools.previousFont = font ? SelectObject(tools.dc, font) : nullptr;
    if (Box.lineHeight == 0)
        MeasureLineHeight(tools.dc);
    return tools;
}

void FinishPaint(const PaintTools& tools) {
    if (!tools.dc)
        return;
    PaintDecorations(tools.dc);
    SelectObject(tools.dc, tools.previousPen);
    if (tools.previousFont)
        SelectObject(tools.dc, tools.previousFont);
    ReleaseDC(Box.editWindow, tools.dc);
    DeleteObject(tools.clip);
    DeleteObject(tools.pen);
    DrawBoxEdgeLine();
    PublishScrollState();
}

void FocusToHost() {
    if (Box.parentWindow)
        SetFocus(Box.parentWindow);
}

// What would change the control's text: typing (also through an input method), the clipboard
// commands, undo, and a text or replacement sent from outside.
bool ChangesText(UINT message) {
    switch (message) {
    case WM_CHAR:
    case WM_UNICHAR:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_SETTEXT:
        return true;
    default:
        return false;
    }
}

// The caret stays hidden after every message. The control makes its caret when it gets the
// keyboard and destroys it when it loses it, and HideCaret acts only on the caret of the window
// that owns it: without the keyboard the box has no caret to hide. Asking anyway would cost a
// round trip to the wine server for every message, a few on every paint and a score a click.
void HideCaretIfAny(UINT message) {
    if (message == WM_SETFOCUS)
        Box.holdsFocus = 1;
    else if (message == WM_KILLFOCUS)
        Box.holdsFocus = 0;
    if (Box.holdsFocus)
        HideCaret(Box.editWindow);
}

bool IsDoubleClick(UINT message) {
    return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
           message == WM_MBUTTONDBLCLK;
}

// The course's handler of an assignment runs inside it: it may have erased this box or put up
// the next one, and the rest of the message is for neither. A click had given the control the
// keyboard: it goes back to the runtime's window, unless a new box took it.
bool HandlerTookTheBox(HWND window, HWND runtime, bool click) {
    if (Box.editWindow == window)
        return false;
    if (click && !Box.editWindow && runtime && IsWindow(runtime))
        SetFocus(runtime);
    return true;
}

}  // namespace

LRESULT PassageBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                          int answerBefore) {
    PaintTools paint = {};
    if (message == WM_PAINT && Box.editWindow)
        paint = PreparePaint();

    if (message == WM_CARET_BLINK)
        return 1;
    // The passage moves when the thumb is let go, not while it is dragged.
    if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBTRACK)
        return 0;
    const HWND runtime = Box.parentWindow;
    if (IsDoubleClick(message)) {
        if (Box.spotClicksEnabled)
            SelectAnswerAtCaret();
        if (HandlerTookTheBox(window, runtime, true))
            return 1;
        InvalidateRect(Box.editWindow, nullptr, TRUE);
        FocusToHost();
        return 1;
    }
    // No key moves the caret or scrolls a passage.
    if (message == WM_KEYDOWN)
        return 1;
    // Only the box's own code changes a passage's text: the spot lists say where its words
    // are, and a character typed or pasted in would move the words under them. No read-only
    // style, which would grey the passage.
    if (ChangesText(message) && !Box.ownEdit)
        return 0;

    const LRESULT result = PassOn(window, message, wParam, lParam);

    if (message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN) {
        // The control has just put the caret where the click was.
        if (Box.spotClicksEnabled)
            SelectAnswerAtCaret();
        if (HandlerTookTheBox(window, runtime, true))
            return result;
        InvalidateRect(Box.editWindow, nullptr, TRUE);
        if (Box.currentAnswer == answerBefore)
            PublishBadClick();
        if (HandlerTookTheBox(window, runtime, true))
            return result;
        FocusToHost();
    } else if (message == WM_VSCROLL) {
        DrawBoxEdgeLine();
        if (LOWORD(wParam) == SB_ENDSCROLL)
            FocusToHost();
    } else if (message == WM_PAINT) {
        FinishPaint(paint);
        if (HandlerTookTheBox(window, runtime, false))
            return result;
    }
    HideCaretIfAny(message);
    return result;
}
