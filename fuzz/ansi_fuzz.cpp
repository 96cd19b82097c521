// The conversion of a passage file to Windows-1252 (coursehost --passage FILE --to-ansi OUT)
// against a model of its own: a character's UTF-8 bytes are recognised by encoding each
// candidate character and comparing, its Windows-1252 byte found by searching the table from
// the byte side, places counted afresh. The checker's warnings of the same file: every UTF-8
// character and undefined byte accounted for (eight of a kind one by one, then one for the
// rest), in file order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/passage_encoding.h"
#include "host/windows1252.h"

namespace {

std::string Encode(long c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The character whose UTF-8 form the bytes at `at` begin with, and its length; 0 for none.
int Recognise(const std::string& bytes, std::size_t at, long* character) {
    for (int length = 2; length <= 4; ++length) {
        if (at + length > bytes.size())
            return 0;
        // The bits the lead and continuation bytes carry, read without checking them.
        long c = static_cast<unsigned char>(bytes[at]) & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            c = c << 6 | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
        if (c >= 0x80 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) &&
            Encode(c) == bytes.substr(at, length)) {
            *character = c;
            return length;
        }
    }
    return 0;
}

int ByteOf(long character) {
    for (int byte = 0; byte < 256; ++byte)
        if (Windows1252ToUnicode(static_cast<unsigned char>(byte)) == character)
            return byte;
    return -1;
}

void Require(bool holds) {
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::string text;
    int converted = 0, utf8 = 0, undefined = 0;
    std::vector<std::pair<int, int>> leftOut;  // line, column
    int line = 1;
    std::size_t lineStart = 0, at = 0;
    const bool mark = file.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (mark)
        at = 3;
    while (at < file.size()) {
        long character = 0;
        const int length = Recognise(file, at, &character);
        if (length) {
            ++utf8;
            const int byte = ByteOf(character);
            if (byte >= 0) {
                text += static_cast<char>(byte);
                ++converted;
            } else {
                leftOut.push_back({line, static_cast<int>(at - lineStart) + 1});
            }
            at += length;
            continue;
        }
        if (Windows1252ToUnicode(data[at]) < 0)
            ++undefined;
        if (file[at] == '\n') {
            ++line;
            lineStart = at + 1;
        }
        text += file[at++];
    }

    const AnsiConversion conversion = ConvertToWindows1252(file);
    Require(conversion.text == text);
    Require(conversion.byteOrderMark == mark);
    Require(conversion.converted == converted);
    Require(conversion.leftOut.size() == leftOut.size());
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        Require(conversion.leftOut[i].place.line == leftOut[i].first &&
                conversion.leftOut[i].place.column == leftOut[i].second);

    // Eight of each kind one by one, then one warning for the rest; the mark has its own.
    const std::vector<CheckWarning> warnings = EncodingWarnings(file);
    auto shown = [](int n) { return n > 8 ? 9 : n; };
    Require(warnings.size() == static_cast<std::size_t>(mark + shown(utf8) + shown(undefined)));
    for (std::size_t i = 1; i < warnings.size(); ++i)
        Require(warnings[i - 1].place.line < warnings[i].place.line ||
                (warnings[i - 1].place.line == warnings[i].place.line &&
                 warnings[i - 1].place.column <= warnings[i].place.column));
    return 0;
}
