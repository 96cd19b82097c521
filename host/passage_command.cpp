/*
 * Runs the passage checker from the command line: options first, then either one converted copy or
 * a check of the named files, with folders expanded to their text files. Each file becomes one
 * ReportedPassage holding its bytes, its check and any problem; that vector feeds the console
 * output and later the HTML page, where picture paths and sizes are filled in. Reports and
 * summaries go to standard output, warnings and errors to standard error. The exit status only
 * rises from file to file, so an unreadable passage keeps it at 2 while the others are still
 * checked.
 */
#include "host/passage_command.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "host/ansi_copy.h"
#include "host/extensions.h"
#include "host/files.h"
#include "host/passage_check.h"
#include "host/passage_lines.h"
#include "host/passage_options.h"
#include "host/passage_preview.h"
#include "host/picture_marks.h"
#include "host/passage_report.h"
#include "host/paths.h"
#include "host/usage.h"

namespace {

// Every *.txt of a folder, in name order, named as the author would name them.
std::vector<std::string> PassagesIn(const std::string& folder, char separator) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.txt").c_str(), &found);
    // A search that fails gives an empty list, so a missing folder and one without text files look
    // alike to the caller.
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The pattern also matches a folder named like "old.txt", which must not be read as a
            // passage.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Sorted by byte value, since the search promises no order: "10.txt" comes before "2.txt", and
    // capitals before small letters.
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        name = PassageInFolder(folder, name, separator);
    return names;
}

// Writes the page, with its pictures in a folder beside it (REPORT's name without its
// extension, then "-pictures").
bool WriteReport(const PreviewOptions& options, std::vector<ReportedPassage>* passages,
                 std::string* error) {
    const std::string page = options.html;
    const size_t slash = page.find_last_of("/\\");
    const std::string base = page.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last extension goes: "out/week1.html" gives the stem "week1" and the folder
    // "out/week1-pictures". A name without a dot, or with its only dot in front, is kept whole.
    const std::string stem = base.substr(0, base.rfind('.') == 0 ? base.size() : base.rfind('.'));
    const std::string pictures = stem + "-pictures";
    const std::string pictureFolder = page.substr(0, page.size() - base.size()) + pictures;
    // An existing folder is used again, because CreateDirectoryA fails on one. It makes only the
    // last level, so the page's own folder must already exist.
    if (!IsFolder(pictureFolder) && !CreateDirectoryA(pictureFolder.c_str(), nullptr)) {
        *error = "cannot make the folder " + pictureFolder + ": " + SystemMessage(GetLastError());
        return false;
    }
    // Whole passages in a presentation area as tall as the tallest picture may be.
    const bool whole = WholePassages(options);
    // The height is changed in a copy; the page still describes the options as the author gave
    // them.
    PreviewOptions pictureOptions = options;
    if (whole)
        pictureOptions.height = kTallestPicture;
    Previewer previewer(pictureOptions);
    std::string problem;
    // A previewer that does not start ends only the pictures: each readable passage gets the
    // reason as its problem, and the page is still written.
    const bool started = previewer.Start(&problem);
    bool good = started;
    for (size_t i = 0; i < passages->size(); ++i) {
        ReportedPassage& p = (*passages)[i];
        if (p.unreadable)
            continue;
        if (!started) {
            p.problem = problem;
            continue;
        }
        char number[16];
        // The number is the passage's position in the whole list, unreadable ones included, so the
        // third gets "003-" even when the second has no picture. It keeps passages of the same
        // name from different folders from overwriting each other.
        std::snprintf(number, sizeof number, "%03u-", static_cast<unsigned>(i + 1));
        const std::string name = number + BaseName(p.name.substr(0, p.name.rfind('.'))) + ".png";
        // These starting values serve a plain Save, which leaves them alone: the height is then
        // the option's, and 0 shown of 0 lines adds no note about a cut picture.
        long height = options.height, lines = 0, shown = 0;
        const bool saved =
            whole ? previewer.SaveWhole(p.name, pictureFolder + "\\" + name, MarksOf(p), &height,
                                        &lines, &shown, &p.problem)
                  : previewer.Save(p.name, pictureFolder + "\\" + name, &p.problem);
        if (saved) {
            // Relative to the page and with a forward slash, as a link in HTML needs, while the
            // file itself was saved under the full folder path.
            p.picture = pictures + "/" + name;
            p.width = static_cast<int>(options.width);
            p.height = static_cast<int>(height);
            if (shown < lines)
                p.note = "the first " + std::to_string(shown) + " of its " +
                         std::to_string(lines) + " lines (the picture stops at " +
                         std::to_string(kTallestPicture) + " pixels)";
        } else {
            good = false;
        }
    }
    if (!started)
        std::cerr << "coursehost: no pictures: " << problem << std::endl;
    std::ofstream out(page, std::ios::binary);
    out << PassageReportHtml(*passages, DescribeOptions(options));
    // A page that could not be opened is caught here too, as the stream stays failed through the
    // write.
    if (!out) {
        *error = "cannot write " + page;
        return false;
    }
    // False here means that a picture failed although the page was written; the reasons are in the
    // passages, not in `error`.
    return good;
}

}  // namespace

int CheckPassageCommand(int argc, char** argv) {
    PreviewOptions options;
    std::string error;
    if (!ParsePreviewOptions(argc, argv, &options, &error)) {
        std::cerr << "coursehost: " << error << std::endl;
        return PrintUsage();
    }
    if (!options.toAnsi.empty()) {
        // Conversion takes the first input, so the parsed options must hold at least one. It
        // returns before any check is made.
        if (IsFolder(options.inputs[0])) {
            std::cerr << "coursehost: --to-ansi writes one passage file again, not a folder"
                      << std::endl;
            return 2;
        }
        return WriteAnsiCopy(options.inputs[0], options.toAnsi, std::cout, std::cerr);
    }
    // One file alone gets the whole report; a course's worth gets a line each.
    const bool alone = options.inputs.size() == 1 && !IsFolder(options.inputs[0]);
    std::vector<std::string> files;
    int status = 0;
    for (const std::string& input : options.inputs) {
        if (!IsFolder(input)) {
            files.push_back(input);
            continue;
        }
        const std::vector<std::string> found = PassagesIn(input, TypedSeparator(options));
        if (found.empty()) {
            std::cerr << "coursehost: no passage (*.txt) in " << input << std::endl;
            // An empty folder makes the final status 2 but does not stop the other inputs from
            // being checked.
            status = 2;
        }
        files.insert(files.end(), found.begin(), found.end());
    }
    // Counted after folders are expanded, so a folder with exactly one passage is accepted and one
    // with none ends here. Past this point a picture request can rely on `passages[0]`.
    if (!options.png.empty() && files.size() != 1) {
        std::cerr << "coursehost: --png makes the picture of one passage; for " << files.size()
                  << ", --html REPORT makes a page with them all" << std::endl;
        return 2;
    }
    std::vector<ReportedPassage> passages;
    for (const std::string& file : files) {
        ReportedPassage p;
        p.name = file;
        if (!ReadPassageFile(file, &p.bytes, &error)) {
            std::cerr << "coursehost: " << error << std::endl;
            p.unreadable = true;
            p.problem = error;
            // Unreadable files are kept in the list as well, so that it matches `files` one for
            // one and the page can name them.
            passages.push_back(p);
            status = 2;
            continue;
        }
        p.check = CheckPassage(p.bytes);
        // Order matters: the line-end check reads the text that CheckPassage made and inserts its
        // warning by place, while the choices append theirs after the passage's own. The summary
        // and the status count warnings, so they follow all three.
        CheckLineEnds(&p.check, p.bytes, {options.width, options.font, options.fontHeight});
        CheckChoices(&p.check, options.answer, options.key);
        if (alone)
            std::cout << FormatPassageReport(p.check);
        // Flushed before the warnings go to the other stream, so that a console showing both keeps
        // each file's summary above its warnings.
        std::cout << FormatPassageSummary(file, p.check) << std::flush;
        std::cerr << FormatPassageWarnings(file, p.check) << std::flush;
        // The larger value wins: a 2 from an earlier file survives a later one without warnings.
        status = std::max(status, p.check.warnings.empty() ? 0 : 1);
        passages.push_back(p);
    }
    if (!options.png.empty() && !passages[0].unreadable) {
        Previewer previewer(options);
        // Save runs only once Start has succeeded, and either one leaves its reason in `error`. A
        // failure returns at once, so a page asked for in the same command is not made.
        if (!previewer.Start(&error) || !previewer.Save(files[0], options.png, &error)) {
            std::cerr << "coursehost: " << error << std::endl;
            return 2;
        }
    }
    if (!options.html.empty() && !WriteReport(options, &passages, &error)) {
        if (!error.empty())
            std::cerr << "coursehost: " << error << std::endl;
        // Unreadable passages are passed over, as their error was printed when they were read.
        for (const ReportedPassage& p : passages)
            if (!p.unreadable && !p.problem.empty() && p.picture.empty())
                std::cerr << "coursehost: " << p.name << ": no picture: " << p.problem
                          << std::endl;
        status = 2;
    }
    return status;
}
