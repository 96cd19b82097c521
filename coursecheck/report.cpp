/*
 * Gives the check lines their two forms, console text and a page, and reduces them to a tally and
 * an exit status. Both forms take their verdict words from the same function and their last line
 * from Count and SummaryText, so console and page agree when given the same lines.
 */
#include "coursecheck/report.h"

namespace {

const char* VerdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ok:
        return "ok";
    case Verdict::Warn:
        return "WARN";
    case Verdict::Fail:
        break;
    }
    // Standing after the switch, this also gives a value outside the enumeration a word.
    return "FAIL";
}

const char* VerdictClass(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ok:
        return "ok";
    case Verdict::Warn:
        return "warn";
    case Verdict::Fail:
        break;
    }
    return "fail";
}

}  // namespace

std::string LineText(const CheckLine& line) {
    std::string text = VerdictWord(line.verdict);
    // Pads the verdict to five characters: "ok" gets three blanks, "WARN" and "FAIL" one. The
    // tests read the subject from column 5.
    text.resize(5, ' ');
    return text + line.subject + ": " + line.text;
}

Tally Count(const std::vector<CheckLine>& lines) {
    Tally tally;
    for (const CheckLine& line : lines) {
        // Whatever is neither Ok nor Warn counts as failed, as in VerdictWord.
        if (line.verdict == Verdict::Ok)
            ++tally.passed;
        else if (line.verdict == Verdict::Warn)
            ++tally.warnings;
        else
            ++tally.failed;
    }
    return tally;
}

std::string SummaryText(const Tally& tally) {
    return "coursecheck: " + std::to_string(tally.passed) + " passed, " +
           std::to_string(tally.warnings) + " warnings, " + std::to_string(tally.failed) +
           " failed";
}

int ExitStatus(const Tally& tally) {
    // Warnings alone leave the status at 0.
    return tally.failed ? 1 : 0;
}

// Looks at each input character once, so the & of an entity just added is not escaped again: "<b>"
// becomes "&lt;b&gt;". An apostrophe passes unchanged, so an attribute holding this text needs
// double quotes.
std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string HtmlPage(const PageHeading& heading, const std::vector<CheckLine>& lines) {
    // Escaped here once, then used in both the title and the heading.
    const std::string title = "coursecheck: " + HtmlEscaped(heading.machine);
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"windows-1252\">\n"
        "<title>" + title + "</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 2em; }\n"
        "table { border-collapse: collapse; }\n"
        "td, th { border: 1px solid #888; padding: 0.3em 0.6em; text-align: left; "
        "vertical-align: top; }\n"
        ".warn td:first-child { background: #fd8; }\n"
        ".fail td:first-child { background: #f99; font-weight: bold; }\n"
        "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n<p>Folder "
        "<code>" + HtmlEscaped(heading.folder) + "</code>, coursecheck " +
        HtmlEscaped(heading.version) + ".</p>\n<table>\n"
        "<tr><th>result</th><th>check</th><th>what was found</th></tr>\n";
    for (const CheckLine& line : lines) {
        // The class and the verdict are fixed words and need no escaping; subject and text may
        // hold names from the machine and do.
        page += std::string("<tr class=\"") + VerdictClass(line.verdict) + "\"><td>" +
                VerdictWord(line.verdict) + "</td><td>" + HtmlEscaped(line.subject) +
                "</td><td>" + HtmlEscaped(line.text) + "</td></tr>\n";
    }
    page += "</table>\n<p><strong>" + HtmlEscaped(SummaryText(Count(lines))) +
            "</strong></p>\n</body>\n</html>\n";
    return page;
}
