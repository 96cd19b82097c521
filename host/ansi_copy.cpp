/*
 * Reads the whole passage into memory, converts it there and writes the result out. The counts and
 * flags of the one conversion result then supply the summary on `out`, the warnings on `err` and
 * the return value.
 */
#include "host/ansi_copy.h"

#include <fstream>

#include "host/passage_check.h"
#include "host/passage_encoding.h"

int WriteAnsiCopy(const std::string& file, const std::string& copy, std::ostream& out,
                  std::ostream& err) {
    std::string bytes, error;
    if (!ReadPassageFile(file, &bytes, &error)) {
        err << "coursehost: " << error << std::endl;
        return 2;
    }
    const AnsiConversion conversion = ConvertToWindows1252(bytes);
    // This truncates the target, so it must come after the read: `copy` may name the same file as
    // `file`.
    std::ofstream written(copy, std::ios::binary | std::ios::trunc);
    written << conversion.text;
    // Closing flushes the buffered bytes, so a failed last write shows in the stream state tested
    // next.
    written.close();
    if (!written) {
        err << "coursehost: cannot write " << copy << std::endl;
        return 2;
    }
    // Parts are joined by commas, as in "3 characters from UTF-8 made Windows-1252, 1 left out
    // (Windows-1252 lacks it)".
    std::string done;
    if (conversion.converted)
        done = std::to_string(conversion.converted) + " character" +
               (conversion.converted == 1 ? "" : "s") + " from UTF-8 made Windows-1252";
    if (conversion.byteOrderMark)
        done += std::string(done.empty() ? "" : ", ") + "the byte-order mark dropped";
    if (!conversion.leftOut.empty())
        done += std::string(done.empty() ? "" : ", ") +
                std::to_string(conversion.leftOut.size()) + " left out (Windows-1252 lacks " +
                (conversion.leftOut.size() == 1 ? "it" : "them") + ")";
    if (done.empty())
        out << file << ": no UTF-8 in it, nothing to convert; written to " << copy
            << " as it was" << std::endl;
    else
        out << file << ": " << done << "; written to " << copy << " (check it with --passage "
            << copy << ")" << std::endl;
    for (const CheckWarning& w : conversion.leftOut)
        err << file << ":" << w.place.line << ":" << w.place.column << ": warning: " << w.message
            << std::endl;
    return conversion.leftOut.empty() ? 0 : 1;
}
