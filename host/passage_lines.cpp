#include "host/passage_lines.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Advance widths of Arial (and of the Liberation Sans that stands in for it) for ' ' to '~',
// in design units of 2048 an em; its cell (ascent and descent) is 2288 units high.
const int kArialUnits[95] = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,
    569,  569,  1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,
    1196, 1196, 1196, 1139, 2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,
    1024, 1366, 1139, 1706, 1479, 1593, 1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933,
    1366, 1366, 1251, 569,  569,  569,  961,  1139, 682,  1139, 1139, 1024, 1139, 1139,
    569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139, 1139, 1139, 682,  1024,
    569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196};
const int kCellUnits = 2288, kEmUnits = 2048;
const int kCourierUnits = 1229;  // every character of Courier New
const int kAverageUnits = 1100;  // a character beyond ASCII

// What the box takes of its width: the border on both sides, the vertical scroll bar of a
// passage box and the control's margins.
const long kBoxEdges = 23;

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Whether a line ends a sentence (or a heading's colon): its last character but closing
// quotes and brackets is one of . ! ? :
bool EndsSentence(const std::string& line) {
    size_t end = line.find_last_not_of(" \t");
    while (end != std::string::npos && end > 0 &&
           std::string("\"')]\x94\x92").find(line[end]) != std::string::npos)
        --end;
    return end != std::string::npos && std::string(".!?:").find(line[end]) != std::string::npos;
}

std::string FirstWord(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    const size_t end = line.find_first_of(" \t", start);
    return line.substr(start, end == std::string::npos ? end : end - start);
}

// Design units of a text in the layout's face (characters beyond ASCII as an average
// lower-case letter); sums stay in units, so that no rounding adds up.
long Units(const std::string& text, const BoxLayout& layout) {
    const bool courier = layout.font.find("Courier") != std::string::npos;
    long units = 0;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        units += courier ? kCourierUnits
                 : byte >= ' ' && byte <= '~' ? kArialUnits[byte - ' ']
                                              : kAverageUnits;
    }
    return units;
}

long Pixels(long units, const BoxLayout& layout) {
    return units * std::labs(layout.fontHeight) / (layout.fontHeight > 0 ? kCellUnits : kEmUnits);
}

// The units of the last of the box's lines that the file's line wraps into (at blanks, as
// the box wraps: a word that does not fit starts the next row).
long LastRowUnits(const std::string& line, const BoxLayout& layout) {
    const long width = TextWidth(layout), blank = Units(" ", layout);
    long row = 0;
    bool first = true;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        size_t end = line.find(' ', start);
        if (end == std::string::npos)
            end = line.size();
        const long word = Units(line.substr(start, end - start), layout);
        const long blanks = first ? 0 : static_cast<long>(start - at) * blank;
        if (!first && Pixels(row + blanks + word, layout) > width)
            row = word;
        else
            row += blanks + word;
        first = false;
        at = end;
    }
    return row;
}

}  // namespace

long TextWidth(const BoxLayout& layout) {
    return std::max(1L, layout.width - kBoxEdges);
}

long TextPixels(const std::string& text, const BoxLayout& layout) {
    return Pixels(Units(text, layout), layout);
}

void CheckLineEnds(PassageCheck* check, const std::string& file, const BoxLayout& layout) {
    // The box's text line by line: each is a line of the file without its markup.
    std::vector<std::string> lines(1);
    for (const char c : check->shown) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    int goesOn = 0, cut = 0, first = -1;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (IsBlank(lines[i]) || IsBlank(lines[i + 1]))
            continue;
        ++goesOn;
        const long next = Units(" " + FirstWord(lines[i + 1]), layout);
        if (!EndsSentence(lines[i]) &&
            Pixels(LastRowUnits(lines[i], layout) + next, layout) <= TextWidth(layout)) {
            ++cut;
            if (first < 0)
                first = static_cast<int>(i);
        }
    }
    if (cut < 3 || cut * 2 <= goesOn)
        return;
    // The place of that line's end in the file.
    size_t start = 0;
    for (int line = 0; line < first; ++line)
        start = file.find('\n', start) + 1;
    size_t end = file.find('\n', start);
    if (end == std::string::npos)
        end = file.size();
    if (end > start && file[end - 1] == '\r')
        --end;
    const CheckWarning warning = {
        SourcePlace{first + 1, static_cast<int>(end - start) + 1},
        "this line ends in mid-sentence, as do " + std::to_string(cut) + " of the " +
            std::to_string(goesOn) +
            " line ends the text goes on after: every line end of the file is a line break in "
            "the box, so these lines stop short of its width (about " +
            std::to_string(TextWidth(layout)) +
            " pixels for the text) and show ragged; write each paragraph on one line, and the "
            "box wraps it"};
    std::vector<CheckWarning>& warnings = check->warnings;
    auto after = std::find_if(warnings.begin(), warnings.end(), [&](const CheckWarning& w) {
        return w.place.line == 0 || w.place.line > warning.place.line ||
               (w.place.line == warning.place.line && w.place.column > warning.place.column);
    });
    warnings.insert(after, warning);
}
