// `coursehost --passage FILE|FOLDER...`: checks passage files for their author, prints what
// the box will show and the warnings, and with --png or --html shows them in real boxes.
#pragma once

// argv[1] is "--passage". Exit code 0 without warnings, 1 with, 2 on an error: the worst of
// all files.
int CheckPassageCommand(int argc, char** argv);
