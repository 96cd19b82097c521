// What the readiness check says: one line per check (ok, WARN or FAIL, what was found and what
// to do), the tally as the last line, the exit status, and the same as a plain page. No
// Windows here.
#pragma once

#include <string>
#include <vector>

enum class Verdict { Ok, Warn, Fail };

struct CheckLine {
    Verdict verdict = Verdict::Ok;
    std::string subject;  // what was checked: "edit.dll", "640 by 480", "Arial"
    std::string text;     // what was found, and for WARN and FAIL what to do
};

struct Tally {
    int passed = 0;
    int warnings = 0;
    int failed = 0;
};

// "ok   edit.dll: ...", "WARN sound: ...", "FAIL Arial: ..." (the subjects line up).
std::string LineText(const CheckLine& line);
Tally Count(const std::vector<CheckLine>& lines);
// "coursecheck: 14 passed, 1 warnings, 0 failed"
std::string SummaryText(const Tally& tally);
// 0 when nothing failed, 1 when something did (2, misuse, is the command line's).
int ExitStatus(const Tally& tally);

// Text for a page: & < > " as entities.
std::string HtmlEscaped(const std::string& text);

struct PageHeading {
    std::string machine;  // the computer's name
    std::string folder;   // the folder checked
    std::string version;  // coursecheck's own
};
// A plain page (no scripts, nothing from the network) with the same lines and the tally.
std::string HtmlPage(const PageHeading& heading, const std::vector<CheckLine>& lines);
