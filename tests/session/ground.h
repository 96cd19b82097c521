// What a passage's decorations paint over a character, by the painting rules: the ground of
// its cell (the chosen answer over everything, then a shade outside the chosen answer, the key,
// an insertion box) and the underline rule in the row below its line. Where the box's lists
// differ from the model's, these say which cells show it and in which colour, so that a
// course script can check a few of them on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/session/box_model.h"

namespace session {

enum class Ground { Plain, Answer, Shade, Key, Box };
std::uint32_t GroundColour(Ground ground);  // 0xRRGGBB; Plain: none (0xFFFFFFFF)
// The ground painted over character p by lists as they are, with answer `current` chosen and
// `key` the key; only placed entries are drawn.
Ground GroundAt(const Lists& lists, int current, int key, int p);
// By the model: the ground over character p, and whether p is underlined.
Ground ModelGround(const BoxModel& model, int p);
bool ModelUnderlined(const BoxModel& model, int p);

// What the session asks the box's control for the checks: lines, and where characters are
// (client coordinates).
class ControlLayout {
public:
    virtual ~ControlLayout() = default;
    virtual int LineCount() const = 0;
    virtual int LineOf(int p) const = 0;
    // The top left corner of character p, when its line is shown whole.
    virtual bool CellOf(int p, int* x, int* y) const = 0;
    // The character a click at x, y puts the caret before.
    virtual int CharAt(int x, int y) const = 0;
    // The formatting rectangle's bottom.
    virtual int Bottom() const = 0;
};

// A cell to look at: `dx`, `dy` from the top left corner of `character` (at x, y), in
// `colour` (`equal`) or any other colour.
struct CellCheck {
    int character, dx, dy;
    int x, y;
    std::uint32_t colour;
    bool equal;
    std::string what;
};

enum : int { kCellHeight = 16 };  // every box of a session has a 16-pixel line

// Where the box's lists (`actual`) paint otherwise than the model's, among characters
// first..last: a cell's ground (its second row), and the underline rule under it (the second
// row of the line below), at most `most` of them. None while the screen may hold decorations
// drawn outside a paint.
std::vector<CellCheck> GroundChecks(const BoxModel& model, const Lists& actual,
                                    const ControlLayout& layout, int first, int last,
                                    std::size_t most = 4);

}  // namespace session
