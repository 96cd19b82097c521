#include "host/passage_picture.h"

#include <string>

#include "host/picture_marks.h"

namespace {

int FontHeight(HWND box, HDC dc) {
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmHeight;
}

// The cell of each character from `from` up to `to` where the control places it; a line break
// is a cell of no width.
std::vector<Cell> Cells(HWND box, HDC dc, const std::string& text, int from, int to) {
    std::vector<Cell> cells;
    const int height = FontHeight(box, dc);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
    for (int i = from; i < to && i < static_cast<int>(text.size()); ++i) {
        const LRESULT at = SendMessageA(box, EM_POSFROMCHAR, static_cast<WPARAM>(i), 0);
        if (at == -1)
            continue;
        const long x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
        long right = x;
        if (text[i] != '\r' && text[i] != '\n') {
            SIZE size = {};
            GetTextExtentPoint32A(dc, &text[i], 1, &size);
            right = x + size.cx;
        }
        cells.push_back({x, y, right, y + height});
    }
    SelectObject(dc, old);
    return cells;
}

void Frame(HDC dc, const Cell& cell, COLORREF colour, int width) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, cell.left - width, cell.top, cell.right + width, cell.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

}  // namespace

long LineCount(HWND box) {
    return static_cast<long>(SendMessageA(box, EM_GETLINECOUNT, 0, 0));
}

long NeededHeight(HWND box) {
    RECT window = {}, text = {};
    GetWindowRect(box, &window);
    SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    HDC dc = GetDC(box);
    const int line = FontHeight(box, dc);
    ReleaseDC(box, dc);
    const long frame = (window.bottom - window.top) - (text.bottom - text.top);
    return frame + LineCount(box) * line;
}

void DrawMarks(HWND box, const PassageMarks& marks) {
    const int length = GetWindowTextLengthA(box);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(box, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    HDC dc = GetDC(box);
    for (const auto& answer : marks.answers)
        for (const Cell& frame : FramesByLine(Cells(box, dc, text, answer.first, answer.second)))
            Frame(dc, frame, kAnswerFrame, 1);
    for (const auto& warned : marks.warned) {
        std::vector<Cell> cells = Cells(box, dc, text, warned.first, warned.second);
        for (Cell& cell : cells)
            if (cell.right - cell.left < 4)  // a line end: a mark of its own width
                cell.right = cell.left + 6;
        for (const Cell& frame : FramesByLine(cells))
            Frame(dc, frame, kWarnedFrame, 2);
    }
    GdiFlush();
    ReleaseDC(box, dc);
    // What reaches the screen is what windows show: a wait for messages takes it there (and
    // dispatches nothing, so the box does not paint over the marks).
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
}
