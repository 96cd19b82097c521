// The passage checker's page for a whole course: every passage with its picture, its warnings
// (each linked to its line in a numbered listing of the file) and its tables, the files with
// warnings first. Plain HTML, nothing from the network, no scripts. Window-free.
#pragma once

#include <string>
#include <vector>

#include "host/passage_check.h"

struct ReportedPassage {
    std::string name;      // as the author gave it
    std::string bytes;     // the file as it is
    PassageCheck check;    // with the warnings of CheckChoices
    std::string picture;   // the preview, relative to the page; "" when none was made
    int width = 0, height = 0;
    std::string problem;   // why there is no picture, or why the file could not be read
    std::string note;      // what the picture leaves out ("the first 37 of its 52 lines")
    bool unreadable = false;
};

// The page; `options` says how the pictures were made (answer, key, size), for its heading.
std::string PassageReportHtml(const std::vector<ReportedPassage>& passages,
                              const std::string& options);
