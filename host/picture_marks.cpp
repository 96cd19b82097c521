/*
 * Turns a passage check into character ranges, and character cells into rectangles, as plain data
 * with no drawing. MarksOf converts places in the file's bytes into positions of the shown text
 * through ShownAt; FramesByLine then works on cells, whatever supplied them.
 */
#include "host/picture_marks.h"

#include "host/passage_encoding.h"

namespace {

// The bytes of the UTF-8 sequence at a place of the file; 1 for any other byte.
int SequenceLength(const std::string& file, const SourcePlace& place) {
    const size_t offset = OffsetOf(file, place);
    long ignored = 0;
    const int length = offset < file.size() ? Utf8SequenceAt(file, offset, &ignored) : 0;
    return length > 0 ? length : 1;
}

}  // namespace

std::vector<Cell> FramesByLine(const std::vector<Cell>& cells) {
    std::vector<Cell> frames;
    for (const Cell& cell : cells) {
        if (cell.right <= cell.left)
            continue;
        // Looks at the last frame only, so the cells of one line must follow each other.
        // {10,0,18,16} and then {18,0,25,14} give {10,0,25,16}.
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

PassageMarks MarksOf(const ReportedPassage& p) {
    PassageMarks marks;
    for (const CheckedEntry& answer : p.check.entries[AnswerKind])
        if (answer.recorded)
            marks.answers.push_back({answer.spot.lo, answer.spot.hi});
    for (const CheckWarning& warning : p.check.warnings) {
        if (!warning.atCharacter || warning.place.line <= 0)
            continue;
        // A UTF-8 sequence whole, as the listing marks it.
        const int at = ShownAt(p.check, p.bytes, warning.place);
        // The last byte of the sequence: three bytes from column 5 end at column 7. The + 1 below
        // then puts the range's end behind it.
        const SourcePlace end = {warning.place.line,
                                 warning.place.column + SequenceLength(p.bytes, warning.place) - 1};
        const int last = ShownAt(p.check, p.bytes, end);
        marks.warned.push_back({at, last + 1});
    }
    return marks;
}
