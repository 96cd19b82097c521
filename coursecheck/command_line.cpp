/*
 * Reads the command line into CheckOptions, returning an empty string or a message about the first
 * argument it cannot use. Options are filled along the way, so after an error they may hold only a
 * part.
 */
#include "coursecheck/command_line.h"

const char CHECK_USAGE[] =
    "usage: coursecheck.exe [FOLDER] [--html REPORT]\n"
    "Checks that this machine is ready for the course: the files in FOLDER (the folder of\n"
    "coursecheck.exe when none is given), the display, the fonts, the sound and the text box.\n"
    "One line per check, then a summary. --html REPORT also writes the lines as a page.\n"
    "Exit status: 0 nothing failed, 1 something failed, 2 the command line cannot be used.\n";

std::string ReadCheckArguments(const std::vector<std::string>& arguments, CheckOptions* options) {
    *options = CheckOptions();
    bool folderGiven = false, htmlGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            // Reading goes on, so a bad argument after --help is still an error.
            options->help = true;
        } else if (argument == "--html") {
            if (htmlGiven)
                return "--html is given twice";
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                return "--html needs the name of the page to write";
            htmlGiven = true;
            // Steps over the name, so that the loop does not take it for the folder.
            options->htmlPath = arguments[++i];
        } else if (argument.empty()) {
            // Caught before the next test reads argument[0]; there /ab is an option, but /tmp,
            // with four characters, is a folder.
            return "an empty argument";
        } else if (argument[0] == '-' || (argument[0] == '/' && argument.size() <= 3)) {
            // Windows' own programs take /X options; a folder never looks like one.
            return "unknown option " + argument;
        } else if (folderGiven) {
            // Unquoted, C:\My Course arrives as C:\My and Course.
            return "one folder only (" + options->folder + ", then " + argument +
                   "); quote a folder whose name has blanks";
        } else {
            folderGiven = true;
            options->folder = argument;
        }
    }
    return "";
}
