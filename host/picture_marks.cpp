#include "host/picture_marks.h"

std::vector<Cell> FramesByLine(const std::vector<Cell>& cells) {
    std::vector<Cell> frames;
    for (const Cell& cell : cells) {
        if (cell.right <= cell.left)
            continue;
        if (!frames.empty() && frames.back().top == cell.top) {
            Cell& frame = frames.back();
            frame.left = cell.left < frame.left ? cell.left : frame.left;
            frame.right = cell.right > frame.right ? cell.right : frame.right;
            frame.bottom = cell.bottom > frame.bottom ? cell.bottom : frame.bottom;
            continue;
        }
        frames.push_back(cell);
    }
    return frames;
}
