// Window-free: the passage checker. The box's own reading (text mode) and markup walk do the
// work; this file only maps their positions back to the file and words what they did.
#include "host/passage_check.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "edit/paint_rules.h"
#include "edit/text_mode.h"
#include "host/passage_encoding.h"
#include "host/passage_lines.h"

namespace {

// Both name tables are indexed by SpotKind, as `kMarkers` and the per-kind arrays below are: a new
// or moved kind has to change in all of them together.
const char* const kKindNames[kSpotKinds] = {
    "answer spots", "insertion boxes", "underlined stretches",
    "bold stretches", "shaded stretches", "arrow marks",
};
const char* const kEntryNames[kSpotKinds] = {
    "answer spot", "insertion box", "underlined stretch",
    "bold stretch", "shaded stretch", "arrow mark",
};

// One report of the markup walk, copied by the trace callback in CheckPassage. The steps stay in
// the order reported, and the later passes depend on that order.
struct Step {
    int source;  // position in the text the walk was given
    MarkupStep step;
    SpotKind kind;
    int kept;  // characters of the box's text before it
};

// What the two callbacks of StripMarkup fill. The lists must have their full size before the walk,
// since the callback stores by entry number and does not append.
struct Walk {
    std::vector<Step> steps;
    std::vector<Spot> lists[kSpotKinds];
};

}  // namespace

// A CR is left out only when an LF follows; a lone CR stays visible as \r, because it is then half
// a line break worth showing.
std::string QuotedPassageText(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the box's CR LF is one line break
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// `kind` must be from 0 to kSpotKinds - 1; it is not checked.
const char* SpotKindName(int kind, bool plural) {
    return plural ? kKindNames[kind] : kEntryNames[kind];
}

std::string ArrowCodeText(char c) {
    if (c == '\r')
        return "\\r";
    // Compared as unsigned, so that a byte from 0x80 up, negative where char is signed, is not
    // taken for a control character. A tab comes out as \x09, an accented letter as itself.
    if (static_cast<unsigned char>(c) < ' ') {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        return hex;
    }
    return std::string(1, c);
}

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

bool IsMarker(char c) {
    for (const char marker : kMarkers)
        if (c == marker)
            return true;
    return false;
}

// What an arrow code that is no code takes out of the text: the character after the "^", and
// the word it belonged to as the box then shows it ("^the" shows as "he").
std::string SwallowedText(const std::string& text, int caret) {
    // Needs a character after the caret; the caller comes here from the arrow steps, while a caret
    // at the end has a step of its own.
    const char code = text[caret + 1];
    std::string message = "the '" + ArrowCodeText(code) + "' goes with the '^'";
    std::string word = "^", rest;
    // The word ends at white space or once 24 characters are gathered, so a long run without
    // spaces does not fill the message.
    for (int i = caret + 1; i < static_cast<int>(text.size()) && word.size() < 24; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            break;
        word += c;
        // The code itself is left out of `rest`, and so are markers, which the box does not show:
        // "^t|he|" gives "he".
        if (i > caret + 1 && !IsMarker(c))
            rest += c;
    }
    // With nothing after the code ("^t" alone, or a space as the code) there is no word to show,
    // and the message stops at the swallowed character.
    if (word.size() > 2)
        message += ": " + QuotedPassageText(word) + " shows as " + QuotedPassageText(rest);
    return message;
}

}  // namespace

// Works in stages that build on each other: convert the bytes and remember their origins, strip
// the markup while recording each step, turn the steps into entries, then derive the warnings from
// steps and entries. Positions come in three kinds that must not be mixed: file bytes, characters
// of `text` (a step's `source`), and characters of `check.shown` (a step's `kept` and the spots).
PassageCheck CheckPassage(const std::string& file) {
    PassageCheck check;

    // The text as the box reads it, and for each of its characters the file byte it came from
    // (both characters of a CR LF come from the LF).
    std::string text;
    // Parallel to `text`: whatever shortens or extends one must do the same to the other, or every
    // reported place after that point shifts.
    std::vector<int> origin;
    TextModeConversion conversion;
    BeginTextMode(&conversion, 0);
    // Each byte is converted twice. The running conversion has no output buffer but carries its
    // state from byte to byte, and so decides how many characters count and where the text ends;
    // the fresh one supplies the characters themselves. Going byte by byte is what ties each
    // character to its origin.
    for (std::size_t i = 0; i < file.size() && !conversion.ended; ++i) {
        const std::size_t produced = ConvertTextMode(&conversion, &file[i], 1, nullptr);
        char converted[2];
        TextModeConversion one;
        BeginTextMode(&one, sizeof converted);
        ConvertTextMode(&one, &file[i], 1, converted);
        for (std::size_t k = 0; k < produced; ++k) {
            text += converted[k];
            origin.push_back(static_cast<int>(i));
        }
    }
    // The box holds a C string: it ends at the first NUL.
    text = text.c_str();
    origin.resize(text.size());

    // Offsets at which the file's lines start, the first being 0. "ab\ncd" gives 0 and 3.
    std::vector<int> lineStart = {0};
    for (std::size_t i = 0; i < file.size(); ++i)
        if (file[i] == '\n')
            lineStart.push_back(static_cast<int>(i) + 1);
    // Takes a position in `text` and returns a line and column of the file, both counted from 1.
    // With line starts 0 and 3, offset 4 is 2:2. A position past the last character gives the end
    // of the file.
    auto place = [&](int source) {
        const int offset = source < static_cast<int>(origin.size())
                               ? origin[source]
                               : static_cast<int>(file.size());
        int line = 0;
        while (line + 1 < static_cast<int>(lineStart.size()) && lineStart[line + 1] <= offset)
            ++line;
        return SourcePlace{line + 1, offset - lineStart[line] + 1};
    };

    // StripMarkup rewrites its buffer in place, so it gets a copy ending in NUL. `text` must stay
    // as it was, since the steps' `source` positions and the arrow codes are looked up in it
    // afterwards.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // Counted while the markers are still in the buffer. The counts size the lists, and an entry
    // the walk never sets keeps kUnrecordedSpot, which is how it is recognised below.
    const SpotCounts counts = CountMarkup(buffer.data());
    Walk walk;
    for (int kind = 0; kind < kSpotKinds; ++kind)
        walk.lists[kind].assign(counts.of[kind], kUnrecordedSpot);
    const MarkupTrace trace = {
        [](void* context, int source, int kept, MarkupStep step, SpotKind kind) {
            static_cast<Walk*>(context)->steps.push_back({source, step, kind, kept});
        },
        &walk};
    const int length = StripMarkup(
        buffer.data(), counts,
        [](void* context, SpotKind kind, int number, Spot spot) {
            // Entry numbers start at 1, list indexes at 0.
            static_cast<Walk*>(context)->lists[kind][number - 1] = spot;
        },
        &walk, &trace);
    check.shown.assign(buffer.data(), length);
    // Each byte of the file as the box's character it became, or the next one kept.
    check.shownAtByte.assign(file.size() + 1, length);
    // `byte` only moves forward. Steps from origins 0 and 2 with 0 and 1 characters kept give byte
    // 0 the value 0 and bytes 1 and 2 the value 1. When two steps share an origin, as the CR and
    // LF of one line break do, the first decides. Bytes after the last step keep the length set
    // above.
    int byte = 0;
    for (const Step& step : walk.steps)  // in text order, so in file order
        for (; step.source < static_cast<int>(origin.size()) && byte <= origin[step.source]; ++byte)
            check.shownAtByte[byte] = step.kept;

    // Where each entry was opened: the walk reports openings in order, one per entry, and an
    // entry closes before the next of its kind opens.
    std::vector<int> openedAt[kSpotKinds], closedAt[kSpotKinds];
    // An arrow is complete in a single step, so that step counts as its opening and it gets no
    // closing. The index in these lists is the entry number less 1, which the warnings below use
    // to find an entry's place.
    for (const Step& step : walk.steps) {
        if (step.step == MarkupStep::Opened || step.step == MarkupStep::ArrowRecorded)
            openedAt[step.kind].push_back(step.source);
        if (step.step == MarkupStep::Closed)
            closedAt[step.kind].push_back(step.source);
    }

    for (int kind = 0; kind < kSpotKinds; ++kind) {
        for (int i = 0; i < counts.of[kind]; ++i) {
            CheckedEntry entry = {i + 1, IsRecorded(walk.lists[kind][i]), walk.lists[kind][i],
                                  {}, ""};
            // An entry without an opening keeps its default place; the report prints "-" for
            // entries that were never set.
            if (i < static_cast<int>(openedAt[kind].size()))
                entry.place = place(openedAt[kind][i]);
            if (entry.recorded) {
                // The kinds use `hi` differently. For an answer spot it is the position after the
                // last character, so 3 to 5 covers two characters; for the boxes and stretches it
                // is the last character, so 3 to 5 covers three. For an arrow it holds the code,
                // and `lo` alone is a position.
                const Spot s = entry.spot;
                if (kind == AnswerKind)
                    entry.covers = check.shown.substr(s.lo, s.hi - s.lo);
                else if (kind == ArrowKind)
                    entry.covers = check.shown.substr(s.lo, 1);
                else
                    entry.covers = check.shown.substr(s.lo, s.hi - s.lo + 1);
            }
            check.entries[kind].push_back(entry);
        }
    }

    // What the walk dropped.
    std::vector<std::pair<int, CheckWarning>> warnings;  // by position in the text
    // The text position is kept beside the warning as its sort key, because the checks below run
    // kind by kind and not in text order.
    auto warn = [&](int source, const std::string& message) {
        warnings.push_back({source, {place(source), message}});
    };
    // Counts the markers as written, including those a "^" takes as its code, so that the number
    // in the message is what the author finds in the file.
    int rawCount[kSpotKinds] = {};
    for (const char c : text)
        for (int kind = 0; kind < kSpotKinds; ++kind)
            if (c == kMarkers[kind])
                ++rawCount[kind];
    int recorded[kSpotKinds] = {};
    for (int kind = 0; kind < kSpotKinds; ++kind)
        for (const CheckedEntry& entry : check.entries[kind])
            recorded[kind] += entry.recorded;
    // To be called only when fewer entries are recorded than counted. Entries are set in order, so
    // the unset ones are the last: 1 of 3 gives "entries 2 to 3", 1 of 2 gives "entry 2".
    auto missing = [&](int kind) {
        const int n = counts.of[kind], got = recorded[kind];
        std::string entries = got + 1 == n ? "entry " + Number(n)
                                           : "entries " + Number(got + 1) + " to " + Number(n);
        return std::string(kKindNames[kind]) + " record " + Number(got) + " of their " +
               Number(n) + " entries (" + entries + " never set)";
    };

    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
        const Step& step = walk.steps[i];
        switch (step.step) {
        case MarkupStep::Surplus: {
            const char marker = kMarkers[step.kind];
            // Only an odd count leaves a marker over once every stretch is complete.
            warn(step.source, std::string("odd number of '") + marker + "' (" +
                                  Number(rawCount[step.kind]) +
                                  "): this last one is dropped and marks nothing");
            break;
        }
        case MarkupStep::CaretAtEnd:
            warn(step.source, "'^' at the end of the passage is dropped");
            break;
        case MarkupStep::ArrowRecorded:
        case MarkupStep::ArrowUnrecorded: {
            // Relies on the walk reporting the code as the step right after its arrow. A caret
            // with nothing after it is CaretAtEnd, handled above, so there is a next step to read.
            const char code = text[walk.steps[i + 1].source];
            int codeKind = -1;
            for (int kind = 0; kind < kSpotKinds; ++kind)
                if (kMarkers[kind] == code)
                    codeKind = kind;
            // Tried before the other codes, because a marker lost this way can also leave later
            // entries of its kind unset, which the message then adds.
            if (codeKind >= 0) {
                std::string message = std::string("'^' takes the marker '") + code +
                                      "' after it as its arrow code: that '" + code +
                                      "' marks nothing";
                if (recorded[codeKind] < counts.of[codeKind])
                    message += ", and " + missing(codeKind);
                warn(step.source, message);
            } else if (code == '\r') {
                warn(step.source, "'^' at the end of a line takes the line break's CR as its "
                                  "code: it draws no arrow, and the line break is left half");
            } else if (code != '6' && code != '7') {
                warn(step.source, "arrow code '" + ArrowCodeText(code) +
                                      "' draws no arrow (6: black arrow, 7: yellow arrow), and " +
                                      SwallowedText(text, step.source));
            }
            break;
        }
        default: break;
        }
    }
    // A kind that still holds more markers than its complete stretches, and no surplus marker
    // told of it (a "^" ate one of them): an opening the walk never closed.
    for (int kind = 0; kind < kSpotKinds; ++kind) {
        // Arrows have no closing marker, so none can be left open.
        if (kind == ArrowKind)
            continue;
        // The kind's last opening or closing decides. Searched from the end: GCC 12 at -O3
        // vectorises the forward loop that keeps the last of either (opened = source + 1 or
        // 0) wrongly, and found an opening that a closing had ended.
        int opened = 0;
        // Steps of other sorts, such as a surplus marker, are passed over; the search ends at the
        // first opening or closing met from the end.
        for (auto step = walk.steps.rbegin(); step != walk.steps.rend(); ++step) {
            if (step->kind != kind)
                continue;
            // Stored one higher so that 0 can mean "none", even for an opening at position 0; the
            // warning takes the 1 off again.
            if (step->step == MarkupStep::Opened)
                opened = step->source + 1;
            if (step->step == MarkupStep::Opened || step->step == MarkupStep::Closed)
                break;
        }
        if (opened)
            warn(opened - 1, std::string("'") + kMarkers[kind] + "' opens " +
                                 kEntryNames[kind] + " " + Number(recorded[kind] + 1) +
                                 ", which is never closed");
    }

    const std::vector<CheckedEntry>& answers = check.entries[AnswerKind];
    // One bar too many or too few pairs every later bar the wrong way: the spots then run from
    // the end of one stretch to the start of the next, over the line ends between them.
    for (const CheckedEntry& answer : answers) {
        if (!answer.recorded || answer.covers.find('\n') == std::string::npos)
            continue;
        // A recorded answer has been closed, and answers close in the order they open, so its
        // number finds its closing too.
        const SourcePlace end = place(closedAt[AnswerKind][answer.number - 1]);
        warn(openedAt[AnswerKind][answer.number - 1],
             "answer spot " + Number(answer.number) + " runs over a line break, from here to " +
                 Number(end.line) + ":" + Number(end.column) +
                 ": is a '|' missing, or one too many, before it?");
    }
    // As `hi` lies after the last character, "||" gives equal ends. The same equality in the other
    // stretches means one character, so this test is for answers alone.
    for (const CheckedEntry& answer : answers)
        if (answer.recorded && answer.spot.lo == answer.spot.hi)
            warn(openedAt[AnswerKind][answer.number - 1],
                 "answer spot " + Number(answer.number) +
                     " is empty: it can be chosen but is never drawn as chosen");
    for (const CheckedEntry& arrow : check.entries[ArrowKind]) {
        if (!arrow.recorded)
            continue;
        for (const CheckedEntry& answer : answers) {
            // The arrow takes up one character, passed as both ends of the range. The first answer
            // that holds it is named and the search stops, so an arrow gets at most one such
            // warning.
            if (answer.recorded && AnswerHolds(answer.spot, arrow.spot.lo, arrow.spot.lo)) {
                warn(openedAt[ArrowKind][arrow.number - 1],
                     "arrow mark " + Number(arrow.number) + " lies in answer spot " +
                         Number(answer.number) + ": hidden while that answer is chosen");
                break;
            }
        }
    }
    // Counts recorded spots, so a passage whose bars never complete a spot is told as well. The
    // key -1 sorts it before any warning at a text position.
    if (recorded[AnswerKind] == 0)
        warnings.push_back({-1, {SourcePlace{1, 1},
                                 "the passage has no answer spot: the examinee can choose "
                                 "nothing (mark one with '|' before and after its words)",
                                 false}});

    // Stable, so that warnings at one position stay in the order the checks above made them.
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CheckWarning> markup;
    for (const auto& warning : warnings)
        markup.push_back(warning.second);
    // What the file's bytes are comes first where both speak of one place.
    const std::vector<CheckWarning> encoding = EncodingWarnings(file);
    // Merging needs both lists sorted by line and column. `markup` is, since text order is file
    // order; EncodingWarnings has to return its own in that order.
    std::merge(encoding.begin(), encoding.end(), markup.begin(), markup.end(),
               std::back_inserter(check.warnings), [](const CheckWarning& a, const CheckWarning& b) {
                   return a.place.line != b.place.line ? a.place.line < b.place.line
                                                       : a.place.column < b.place.column;
               });
    return check;
}

// The way back from a place to a byte offset: in "ab\ncd", 2:2 is 3 + 1 = 4. A line past the last
// gives the file's end, but the column is not held to its line, so the result can lie in a later
// line or beyond the file.
std::size_t OffsetOf(const std::string& file, const SourcePlace& place) {
    std::size_t offset = 0;
    for (int line = 1; line < place.line && offset < file.size(); ++line) {
        const std::size_t end = file.find('\n', offset);
        offset = end == std::string::npos ? file.size() : end + 1;
    }
    return offset + static_cast<std::size_t>(place.column > 0 ? place.column - 1 : 0);
}

int ShownAt(const PassageCheck& check, const std::string& file, const SourcePlace& place) {
    const std::size_t offset = OffsetOf(file, place);
    // The table has one entry more than the file has bytes, so the offset just after the last byte
    // is still looked up; anything further counts as the end of the shown text.
    if (offset >= check.shownAtByte.size())
        return static_cast<int>(check.shown.size());
    return check.shownAtByte[offset];
}

std::string FormatPassageReport(const PassageCheck& check) {
    // The author reads places as the file's lines; the box wraps them at its width.
    std::string out =
        "The box shows (the file's lines, which the box wraps at its width; \"file\" below is "
        "a line:column in the file):\n";
    // The CRs of the box's line breaks are dropped so that the report has plain newlines.
    std::string shown;
    for (const char c : check.shown)
        if (c != '\r')
            shown += c;
    out += shown.empty() ? "(nothing)\n" : shown + (shown.back() == '\n' ? "" : "\n");
    for (int kind = 0; kind < kSpotKinds; ++kind) {
        const auto& entries = check.entries[kind];
        out += "\n" + std::string(kKindNames[kind]) + " ('" + kMarkers[kind] +
               (kind == ArrowKind ? "' and a code" : "' before and after") + "): " +
               Number(static_cast<int>(entries.size())) + "\n";
        if (entries.empty())
            continue;
        // Holds only the columns of fixed use. The covered text can be of any length and is
        // appended to the string instead of being formatted into this buffer.
        char row[160];
        if (kind == ArrowKind)
            std::snprintf(row, sizeof row, "  %3s %6s %5s %9s  %s\n", "#", "at", "code", "file",
                          "on");
        else
            std::snprintf(row, sizeof row, "  %3s %6s %5s %9s  %s\n", "#", "lo", "hi", "file",
                          "covers");
        out += row;
        for (const CheckedEntry& entry : entries) {
            const std::string where =
                Number(entry.place.line) + ":" + Number(entry.place.column);
            if (!entry.recorded) {
                std::snprintf(row, sizeof row, "  %3d %6s %5s %9s  %s\n", entry.number, "-", "-",
                              "-", "never set (see the warnings)");
            } else if (kind == ArrowKind) {
                // An arrow's `hi` is its code character, not a position, hence the cast and the
                // "code" heading in that column.
                const std::string code = ArrowCodeText(static_cast<char>(entry.spot.hi));
                std::snprintf(row, sizeof row, "  %3d %6d %5s %9s  ", entry.number,
                              entry.spot.lo, code.c_str(), where.c_str());
                out += row + QuotedPassageText(entry.covers) + "\n";
                continue;
            } else {
                std::snprintf(row, sizeof row, "  %3d %6d %5d %9s  ", entry.number,
                              entry.spot.lo, entry.spot.hi, where.c_str());
                out += row + QuotedPassageText(entry.covers) + "\n";
                continue;
            }
            // Reached by the rows of entries never set; the other two branches have added their
            // row and gone on.
            out += row;
        }
    }
    return out;
}

void CheckChoices(PassageCheck* check, long answer, long key) {
    const long answers = static_cast<long>(check->entries[AnswerKind].size());
    const long boxes = static_cast<long>(check->entries[InsertBoxKind].size());
    auto warn = [&](const std::string& message) {
        check->warnings.push_back({SourcePlace{0, 0}, message});
    };
    auto count = [](long n, const char* kind) {
        return Number(static_cast<int>(n)) + " " + kind + (n == 1 ? "" : "s");
    };
    if (answer != 0 && (answer < 1 || answer > answers))
        warn("--answer " + Number(static_cast<int>(answer)) + ": the passage has " +
             count(answers, "answer spot") + ", so no answer is chosen");
    if (key != 0 && (key < 1 || key > answers) && (key < 1 || key > boxes))
        warn("--key " + Number(static_cast<int>(key)) + ": the passage has " +
             count(answers, "answer spot") + " and " + count(boxes, "insertion box") +
             ", so nothing turns yellow but the '^7' arrows");
}

// The first kind follows the colon with a space, the later ones a comma. The warnings are counted
// as they stand now, so whatever adds some has to run first.
std::string FormatPassageSummary(const std::string& fileName, const PassageCheck& check) {
    std::string out = fileName + ":";
    for (int kind = 0; kind < kSpotKinds; ++kind) {
        const int n = static_cast<int>(check.entries[kind].size());
        out += std::string(kind ? ", " : " ") + Number(n) + " " +
               (n == 1 ? kEntryNames[kind] : kKindNames[kind]);
    }
    const int warnings = static_cast<int>(check.warnings.size());
    return out + "; " +
           (warnings ? Number(warnings) + (warnings == 1 ? " warning" : " warnings")
                     : std::string("no warnings")) +
           "\n";
}

// Opened as binary, so that offsets are those of the file and the text-mode conversion is left to
// CheckPassage. If reading fails part way, `bytes` holds what was read until then.
bool ReadPassageFile(const std::string& path, std::string* bytes, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    bytes->clear();
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->append(chunk, got);
    // Asked before fclose, after which the stream may no longer be used. A read that returns 0 can
    // mean the end or an error, and this tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        *error = "cannot read " + path;
    return !failed;
}

// Returns 0 without warnings, 1 with some, and 2 when the file cannot be read; in that last case
// `report` and `warnings` are left as they were.
int CheckPassageFile(const std::string& path, std::string* report, std::string* warnings,
                     std::string* error) {
    std::string bytes;
    if (!ReadPassageFile(path, &bytes, error))
        return 2;
    PassageCheck check = CheckPassage(bytes);
    // Takes the check by pointer and has to come before the formatting and the return value, which
    // read the warnings from it.
    CheckLineEnds(&check, bytes, BoxLayout());
    *report = FormatPassageReport(check) + FormatPassageSummary(path, check);
    *warnings = FormatPassageWarnings(path, check);
    return check.warnings.empty() ? 0 : 1;
}

std::string FormatPassageWarnings(const std::string& fileName, const PassageCheck& check) {
    std::string out;
    for (const CheckWarning& warning : check.warnings)
        out += fileName +
               (warning.place.line ? ":" + Number(warning.place.line) + ":" +
                                         Number(warning.place.column)
                                   : std::string()) +
               ": warning: " + warning.message + "\n";
    return out;
}
