// The options of `coursehost --passage`: which passages, and how their pictures are made. No
// Windows here.
#pragma once

#include <string>
#include <vector>

struct PreviewOptions {
    std::vector<std::string> inputs;  // files and folders, as given
    std::string png, html, replace, font = "Arial";
    std::string colours;  // a colour scheme's name (host/colour_schemes.h); empty: as found
    std::string toAnsi;  // --to-ansi OUT: the one passage written again in Windows-1252
    bool replacing = false;
    bool sized = false;  // --size given
    long answer = 0, key = 0, width = 400, height = 200, fontHeight = 16;
};

// The options after "--passage" (argv[2] on); false with what was wrong.
bool ParsePreviewOptions(int argc, char** argv, PreviewOptions* options, std::string* error);

// A passage found in a folder the author named, as the author would write it: in the folder's
// own separator style ("dir/" gives "dir/a.txt", "dir\\" "dir\\a.txt"), or for a folder typed
// without one, in the style of the other paths on the command line (`separator`); a file of
// "." is named alone.
std::string PassageInFolder(const std::string& folder, const std::string& name, char separator);
// The separator the author types: the first '/' or '\\' of the paths given, else '\\'.
char TypedSeparator(const PreviewOptions& options);

// The report pictures each passage whole, with its answers' stretches and warned places
// marked, unless --size or --answer asks for a box of its own: a box as tall as the text
// needs, up to this many pixels.
const long kTallestPicture = 600;
bool WholePassages(const PreviewOptions& options);

// How the pictures were made, for the report's heading ("400 by 200 pixels, Arial 16, ...";
// for whole passages, "400 pixels wide and as tall as the passage, up to 600, ...").
std::string DescribeOptions(const PreviewOptions& options);
