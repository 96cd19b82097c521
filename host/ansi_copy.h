// coursehost --passage FILE --to-ansi OUT: a passage saved as UTF-8 written again as the box
// reads it, in Windows-1252. No Windows here.
#pragma once

#include <ostream>
#include <string>

// Writes OUT (which may be FILE itself) and says what was done on `out`, each character left
// out as a warning on `err`. 0 when nothing was left out, 1 when something was, 2 when FILE
// cannot be read or OUT cannot be written.
int WriteAnsiCopy(const std::string& file, const std::string& copy, std::ostream& out,
                  std::ostream& err);
