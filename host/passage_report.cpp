// Window-free: the passage checker's page. Everything it says comes from the checker; this file
// only lays it out.
#include "host/passage_report.h"

#include <algorithm>

#include "host/passage_encoding.h"

namespace {

// Works on single bytes and passes those beyond ASCII through, which fits the page's windows-1252
// charset. Quotes are replaced too, so the result can stand inside an attribute as well as in
// text.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': break;
        default: out += c;
        }
    }
    return out;
}

std::string Number(long n) {
    return std::to_string(n);
}

// Anchors: "pN" for a passage, "pN-L" for line L of its listing.
std::string LineAnchor(size_t passage, int line) {
    return "p" + Number(static_cast<long>(passage)) + "-" + Number(line);
}

// The link works only if Listing writes a line with the same passage index and line number, since
// both build the anchor with LineAnchor.
std::string PlaceLink(size_t passage, const SourcePlace& place) {
    const std::string text = Number(place.line) + ":" + Number(place.column);
    return "<a href=\"#" + LineAnchor(passage, place.line) + "\">" + text + "</a>";
}

// A line of the file with the warned columns marked: the character there (all the bytes of a
// UTF-8 sequence), or a line-end sign where a warning points past the line's last character.
std::string MarkedLine(const std::string& line, const std::vector<int>& columns) {
    // Columns count bytes from 1, hence `at` + 1. For the line "ab", column 2 marks the 'b', and
    // column 3 lies past the end and gives the line-end sign.
    std::string out;
    for (size_t at = 0; at < line.size();) {
        if (std::find(columns.begin(), columns.end(), static_cast<int>(at) + 1) == columns.end()) {
            out += Escaped(line.substr(at, 1));
            ++at;
            continue;
        }
        long ignored = 0;
        // At least one byte is taken, so the loop moves on even where no UTF-8 sequence is found.
        const size_t length = std::max(1, Utf8SequenceAt(line, at, &ignored));
        out += "<mark>" + Escaped(line.substr(at, length)) + "</mark>";
        at += length;
    }
    for (const int column : columns)
        if (column > static_cast<int>(line.size())) {
            out += "<mark title=\"the line's end\">&#8629;</mark>";
            // One sign is enough, however many warnings point past the end.
            break;
        }
    return out;
}

// The file's lines as the author wrote them, numbered; lines with a warning stand out, and the
// warned character in them. Long lines wrap, under their own text.
std::string Listing(size_t passage, const ReportedPassage& p) {
    // Holds the line of each warning, also of those that are not about a character. Such a line
    // stands out as a whole but gets no mark inside it.
    std::vector<int> warned;
    for (const CheckWarning& w : p.check.warnings)
        warned.push_back(w.place.line);
    std::vector<std::string> lines;
    // Splits at '\n' and keeps what follows the last one: "a\nb" gives two lines, "a\n" gives "a"
    // and an empty piece, and an empty file gives one empty line, which the size test below keeps.
    for (size_t start = 0;;) {
        const size_t end = p.bytes.find('\n', start);
        std::string line = p.bytes.substr(start, end == std::string::npos ? end : end - start);
        // Without its '\r' the line ends at its last visible character, so a warning on the '\r'
        // counts as past the end: in "x\r\n" column 2 becomes the line-end sign.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // The empty piece behind a final line end is no line, unless a warning points there.
    if (lines.size() > 1 && lines.back().empty() &&
        std::find(warned.begin(), warned.end(), static_cast<int>(lines.size())) == warned.end())
        lines.pop_back();
    std::string out = "<pre class=\"file\">";
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        std::vector<int> columns;
        // Lines are numbered from 1 here as in the warnings' places, which makes the two
        // comparable.
        for (const CheckWarning& w : p.check.warnings)
            if (w.place.line == line && w.atCharacter)
                columns.push_back(w.place.column);
        const bool flagged = std::find(warned.begin(), warned.end(), line) != warned.end();
        out += "<span id=\"" + LineAnchor(passage, line) + "\"" +
               (flagged ? " class=\"warned\"" : "") + ">" + Number(line) + "\t" +
               MarkedLine(lines[i], columns) + "</span>\n";
    }
    return out + "</pre>";
}

// Writes one table for each kind that has entries, in the order of the kinds. The row of an entry
// that was never recorded fills the same five columns as the others, with dashes where its numbers
// and place would be, as `spot` and `place` are not read for it.
std::string Tables(size_t passage, const PassageCheck& check) {
    std::string out;
    for (int kind = 0; kind < kSpotKinds; ++kind) {
        const auto& entries = check.entries[kind];
        if (entries.empty())
            continue;
        // For an arrow, `hi` holds a character code and not the end of a stretch, so the headings
        // change and the code is shown through ArrowCodeText.
        const bool arrow = kind == ArrowKind;
        out += "<table><caption>" + Number(static_cast<long>(entries.size())) + " " +
               SpotKindName(kind, entries.size() != 1) + " ('" + Escaped(std::string(1, kMarkers[kind])) +
               "')</caption><tr><th>#</th><th>" + (arrow ? "at" : "lo") + "</th><th>" +
               (arrow ? "code" : "hi") + "</th><th>file</th><th>" + (arrow ? "on" : "covers") +
               "</th></tr>";
        for (const CheckedEntry& e : entries) {
            out += "<tr><td>" + Number(e.number) + "</td>";
            if (!e.recorded) {
                out += "<td>-</td><td>-</td><td>-</td><td>never set (see the warnings)</td></tr>";
                continue;
            }
            out += "<td>" + Number(e.spot.lo) + "</td><td>" +
                   Escaped(arrow ? ArrowCodeText(static_cast<char>(e.spot.hi)) : Number(e.spot.hi)) +
                   "</td><td>" + PlaceLink(passage, e.place) + "</td><td><code>" +
                   Escaped(QuotedPassageText(e.covers)) + "</code></td></tr>";
        }
        out += "</table>";
    }
    return out.empty() ? "<p>No markup.</p>" : out;
}

std::string Warnings(size_t passage, const PassageCheck& check) {
    if (check.warnings.empty())
        return "<p>No warnings.</p>";
    std::string out = "<ul class=\"warnings\">";
    // A warning whose line is 0 has no place in the file and is written without a link.
    for (const CheckWarning& w : check.warnings)
        out += "<li>" + (w.place.line ? PlaceLink(passage, w.place) + ": " : std::string()) +
               Escaped(w.message) + "</li>";
    return out + "</ul>";
}

// Relies on FormatPassageSummary giving the name, two characters, the text and one line-end
// character: for "a.txt" the first 7 characters go, and the last one. A change to that format has
// to be followed here. For an unreadable file there is no check to sum up, so its problem takes
// the place.
std::string Summary(const ReportedPassage& p) {
    if (p.unreadable)
        return p.problem;
    std::string line = FormatPassageSummary(p.name, p.check);
    line = line.substr(p.name.size() + 2);  // without "NAME: " and the line end
    return line.substr(0, line.size() - 1);
}

}  // namespace

// Builds the page as one string: heading, a table of contents, then a section for each passage.
// Both loops follow `order`, but the anchors use a passage's index in `passages`, so sorting never
// affects where a link leads.
std::string PassageReportHtml(const std::vector<ReportedPassage>& passages,
                              const std::string& options) {
    // What needs the author's eye first: files that could not be read, then files with
    // warnings; otherwise the order the author gave.
    std::vector<size_t> order;
    // Each pass picks the passages of one rank, which keeps the given order within a rank. Clean,
    // warned, unreadable as passages 0, 1, 2 come out as 2, 1, 0.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < passages.size(); ++i) {
            const ReportedPassage& p = passages[i];
            const int rank = p.unreadable ? 0 : p.check.warnings.empty() ? 2 : 1;
            if (rank == pass)
                order.push_back(i);
        }
    size_t warned = 0;
    // Unreadable files count here too, so the number in the heading equals the number of passages
    // placed ahead of the clean ones.
    for (const ReportedPassage& p : passages)
        warned += p.unreadable || !p.check.warnings.empty();

    // The passages are 8-bit text as the runtime reads it, written into the page as they are.
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"windows-1252\">\n"
        "<title>Passage check</title>\n"
        "<style>body{font-family:sans-serif;margin:1em 2em}section{border-top:1px solid #888;"
        "margin-top:2em}img{border:1px solid #888}table{border-collapse:collapse;margin:.5em 0}"
        "td,th{border:1px solid #ccc;padding:.1em .5em;text-align:left}caption{text-align:left;"
        "font-weight:bold}pre.file{background:#f4f4f4;padding:.5em;tab-size:6;white-space:pre-wrap;"
        "overflow-wrap:anywhere}pre.file>span{display:block;padding-left:6ch;text-indent:-6ch}"
        ".warned{background:#fde68a}mark{background:#9a3412;color:#fff;outline:1px solid #000}"
        ".warnings li{margin:.2em 0}</style>\n"
        "</head><body>\n<h1>Passage check</h1>\n<p>" +
        Number(static_cast<long>(passages.size())) + " passages, " + Number(static_cast<long>(warned)) +
        " with warnings (those first). Each picture is the passage in a real passage box" +
        (options.empty() ? "" : " (" + Escaped(options) + ")") +
        ". Places are line:column in the file; the box wraps long lines at its width. Made by "
        "<code>coursehost.exe --passage ... --html</code>.</p>\n<table><tr><th>file</th>"
        "<th>what it holds</th></tr>\n";
    for (const size_t i : order)
        out += "<tr><td><a href=\"#p" + Number(static_cast<long>(i)) + "\">" +
               Escaped(passages[i].name) + "</a></td><td>" + Escaped(Summary(passages[i])) +
               "</td></tr>\n";
    out += "</table>\n";
    for (const size_t i : order) {
        const ReportedPassage& p = passages[i];
        out += "<section id=\"p" + Number(static_cast<long>(i)) + "\">\n<h2>" + Escaped(p.name) +
               "</h2>\n<p>" + Escaped(Summary(p)) + "</p>\n";
        // The problem already stands in the section as its summary, and with no bytes read there
        // is nothing to list, so the section closes early.
        if (p.unreadable) {
            out += "</section>\n";
            continue;
        }
        // For a readable file `problem` explains a missing picture and is shown only when there is
        // none. If both are empty, the section goes straight on to the warnings.
        if (!p.picture.empty())
            out += "<figure><img src=\"" + Escaped(p.picture) + "\" width=\"" + Number(p.width) +
                   "\" height=\"" + Number(p.height) + "\" alt=\"" + Escaped(p.name) +
                   " in a passage box\"><figcaption>" + Escaped(p.name) +
                   " in a passage box" + (p.note.empty() ? "" : ": " + Escaped(p.note)) +
                   "</figcaption></figure>\n";
        else if (!p.problem.empty())
            out += "<p>No picture: " + Escaped(p.problem) + "</p>\n";
        // The same index goes to all three, so that the places in the warnings and tables lead to
        // this passage's own listing.
        out += "<h3>Warnings</h3>\n" + Warnings(i, p.check) + "\n<h3>Tables</h3>\n" +
               Tables(i, p.check) + "\n<h3>The file</h3>\n" + Listing(i, p) + "\n</section>\n";
    }
    return out + "</body></html>\n";
}
