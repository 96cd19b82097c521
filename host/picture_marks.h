// What the passage checker's report draws over a passage's picture: a frame around each
// answer's stretch, line by line, and around each character a warning points at. Which
// characters, and the frames from the characters' cells, without Windows.
#pragma once

#include <utility>
#include <vector>

#include "host/passage_report.h"

struct Cell {
    long left, top, right, bottom;
};

// The cells of a stretch's characters, in text order, joined into one frame per line of the
// box (cells of one top edge); a cell of no width (a line break) joins nothing.
std::vector<Cell> FramesByLine(const std::vector<Cell>& cells);

// What the picture of a whole passage marks, in characters of the box's text.
struct PassageMarks {
    std::vector<std::pair<int, int>> answers;  // each answer spot: lo, and hi behind its end
    std::vector<std::pair<int, int>> warned;   // what warnings point at: from, to (behind)
};

// Each answer spot's stretch, and what each warning points at (a UTF-8 sequence whole, as the
// report's listing marks it); not the warnings about the whole passage.
PassageMarks MarksOf(const ReportedPassage& p);
