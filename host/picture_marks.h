// What the passage checker's report draws over a passage's picture: a frame around each
// answer's stretch, line by line, and around each character a warning points at. The frames
// from the characters' cells, without Windows.
#pragma once

#include <vector>

struct Cell {
    long left, top, right, bottom;
};

// The cells of a stretch's characters, in text order, joined into one frame per line of the
// box (cells of one top edge); a cell of no width (a line break) joins nothing.
std::vector<Cell> FramesByLine(const std::vector<Cell>& cells);
