/*
 * Turns the arguments behind "--passage" into a PreviewOptions, and turns those options back into
 * a phrase for the report's heading. ParsePreviewOptions walks the arguments once, taking what
 * does not begin with "--" as an input and pairing each option with the argument after it; which
 * options go together is checked only when the walk is done. The remaining functions just read a
 * filled PreviewOptions or plain strings. TypedSeparator yields a separator fit for
 * PassageInFolder, which needs one when the folder itself shows none.
 */
#include "host/passage_options.h"

#include <cstdlib>

#include "host/colour_schemes.h"
#include "host/script.h"

namespace {

// strtol stops at the first character it cannot use, so the whole text was a number only if `end`
// is at the terminator: "12" passes, "12px" does not. Empty text needs its own test, because there
// `end` is at the terminator at once. `number` is written even when the result is false.
bool ParseNumber(const std::string& text, long* number) {
    char* end = nullptr;
    *number = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0';
}

}  // namespace

bool ParsePreviewOptions(int argc, char** argv, PreviewOptions* options, std::string* error) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.compare(0, 2, "--") != 0) {
            options->inputs.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        // The value is taken whatever it looks like, so a replace text may itself begin with "--".
        const std::string value = argv[++i];
        bool good = true;
        if (arg == "--png") {
            options->png = value;
        } else if (arg == "--html") {
            options->html = value;
        } else if (arg == "--to-ansi") {
            options->toAnsi = value;
        } else if (arg == "--answer") {
            good = ParseNumber(value, &options->answer);
        } else if (arg == "--key") {
            good = ParseNumber(value, &options->key);
        } else if (arg == "--replace") {
            options->replace = value;
            // The flag tells an empty replace text from no --replace at all.
            options->replacing = true;
        } else if (arg == "--size") {
            options->sized = true;
            const size_t x = value.find('x');
            // "640x300" splits at the first 'x' into 640 and 300; "640x" fails because ParseNumber
            // refuses the empty rest.
            good = x != std::string::npos && ParseNumber(value.substr(0, x), &options->width) &&
                   ParseNumber(value.substr(x + 1), &options->height) && options->width > 0 &&
                   options->height > 0;
        } else if (arg == "--colours") {
            if (!FindColourScheme(value)) {
                *error = "bad value for --colours: " + UnknownColourScheme(value);
                return false;
            }
            options->colours = value;
        } else if (arg == "--font") {
            // The last comma splits name from height, so a comma inside the name survives:
            // "Arial,16" gives "Arial" and 16, while ",16" is refused for want of a name.
            const size_t comma = value.rfind(',');
            good = comma != std::string::npos && comma > 0 &&
                   ParseNumber(value.substr(comma + 1), &options->fontHeight) &&
                   options->fontHeight > 0;
            if (good)
                options->font = value.substr(0, comma);
        } else {
            *error = "unknown option " + arg;
            return false;
        }
        if (!good) {
            *error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    if (options->inputs.empty()) {
        *error = "no passage file";
        return false;
    }
    if (!options->png.empty() && !options->html.empty()) {
        *error = "--png makes one picture and --html a page of them: one of the two";
        return false;
    }
    if (!options->toAnsi.empty() && (options->inputs.size() != 1 || !options->png.empty() ||
                                     !options->html.empty())) {
        *error = "--to-ansi writes one passage file again, and nothing else: check the copy "
                 "afterwards";
        return false;
    }
    return true;
}

std::string PassageInFolder(const std::string& folder, const std::string& name, char separator) {
    if (folder == ".")
        return name;
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder + name;
    // With several separators in the folder the last one decides: "a/b" and "c.txt" give
    // "a/b/c.txt".
    const size_t typed = folder.find_last_of("/\\");
    return folder + (typed == std::string::npos ? separator : folder[typed]) + name;
}

char TypedSeparator(const PreviewOptions& options) {
    // The inputs come before the output paths, so their style wins; an output that was not given
    // is empty and matches nothing.
    std::vector<std::string> paths = options.inputs;
    paths.insert(paths.end(), {options.png, options.html, options.toAnsi});
    for (const std::string& path : paths) {
        const size_t at = path.find_first_of("/\\");
        if (at != std::string::npos)
            return path[at];
    }
    return '\\';
}

bool WholePassages(const PreviewOptions& options) {
    // Answer 0 stands for no answer, so "--answer 0" still gives whole passages.
    return !options.sized && options.answer == 0;
}

std::string DescribeOptions(const PreviewOptions& options) {
    std::string out =
        WholePassages(options)
            ? std::to_string(options.width) + " pixels wide and as tall as the passage, up to " +
                  std::to_string(kTallestPicture) + " pixels (--size sets a box of its own), " +
                  options.font + " " + std::to_string(options.fontHeight) +
                  ", each answer's stretch framed in blue and each warned place in brown"
            : std::to_string(options.width) + " by " + std::to_string(options.height) +
                  " pixels, " + options.font + " " + std::to_string(options.fontHeight);
    if (options.answer)
        out += ", answer " + std::to_string(options.answer) + " chosen";
    if (options.key)
        out += ", key " + std::to_string(options.key) + " shown";
    if (options.replacing)
        out += ", replace text " + QuoteString(options.replace);
    if (!options.colours.empty() && options.colours != "default")
        out += ", colour scheme " + options.colours;
    return out;
}
