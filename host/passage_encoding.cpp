/*
 * Finds what a UTF-8 editor left in a passage file and either warns of it or converts it to
 * Windows-1252. Both jobs walk the bytes once from the start, past any byte-order mark, and ask
 * Utf8SequenceAt at each position whether a character beyond ASCII begins there; a sequence is
 * taken whole, anything else byte by byte. PlaceWalk turns offsets into lines and columns along
 * the way, and Capped keeps a long run of warnings short. Capped needs Finish after the walk, or
 * its summary warning stays without text.
 */
#include "host/passage_encoding.h"

#include <cstdio>

#include "host/windows1252.h"

namespace {

// UTF-8 characters warned of one by one; the rest get one warning together.
const int kWarnedOneByOne = 8;
const char kWhatToDo[] =
    "save the file as Windows-1252 (\"ANSI\"), or write a converted copy with "
    "coursehost --passage FILE --to-ansi OUT";

bool IsByteOrderMark(const std::string& file) {
    // A file shorter than three bytes, even an empty one, simply compares unequal.
    return file.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

std::string Hex(const std::string& file, std::size_t at, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        char byte[4];
        // Four chars hold a space, two digits and the terminator. Without the cast a byte such as
        // E2 could be a negative number and print as FFFFFFE2.
        std::snprintf(byte, sizeof byte, "%s%02X", i ? " " : "",
                      static_cast<unsigned char>(file[at + i]));
        out += byte;
    }
    return out;
}

std::string Lacking(long codePoint) {
    return UnicodeToWindows1252(codePoint) < 0
               ? ", which Windows-1252 does not have (--to-ansi leaves it out: write it "
                 "another way)"
               : "";
}

}  // namespace

// `at` must lie inside `bytes`. `*codePoint` is written only on success, so a caller must look at
// the returned length first.
int Utf8SequenceAt(const std::string& bytes, std::size_t at, long* codePoint) {
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    int length;
    long value, least;
    // Each lead byte gives the length, its own payload bits and the least number that needs that
    // length. C0 and C1 could start only overlong forms, and F5 upward only numbers past U+10FFFF,
    // so none of them is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: for E2 80 99 the value goes from 2 to 0x80 to
        // 0x2019, the right single quotation mark.
        value = value << 6 | (next & 0x3F);
    }
    // Catches what the lead byte alone cannot: E0 80 AF comes to 0x2F, below the 0x800 that three
    // bytes must reach, and F4 90 80 80 comes to 0x110000.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

namespace {

// The place of each byte in turn, as a walk through the file reaches it.
class PlaceWalk {
public:
    explicit PlaceWalk(const std::string& file) : file_(file) {}
    SourcePlace At(std::size_t offset) {
        for (; next_ < offset; ++next_) {
            if (file_[next_] == '\n') {
                ++line_;
                lineStart_ = next_ + 1;
            }
        }
        return SourcePlace{line_, static_cast<int>(offset - lineStart_) + 1};
    }

private:
    // A reference, so the file's string must outlive the walk.
    const std::string& file_;
    std::size_t next_ = 0, lineStart_ = 0;
    int line_ = 1;
};

// Warnings of one kind: the first few one by one, then one for the rest ("and 27 more ...
// from here to 40:12"), which goes where the first of the rest is.
class Capped {
public:
    Capped(std::vector<CheckWarning>* warnings, const char* rest) : warnings_(warnings), rest_(rest) {}
    // False when the warning is one of the rest, and not to be made.
    bool Take(const SourcePlace& place) {
        // The caller adds its own warning only on true. With 12 finds, eight are made by the
        // caller, the ninth puts an empty warning in the list to hold the place, and Finish turns
        // that into "and 4 more".
        if (++count_ <= kWarnedOneByOne)
            return true;
        if (count_ == kWarnedOneByOne + 1) {
            // An index rather than a pointer, since later warnings can move the vector's contents.
            // It stays right because the list only grows at its end until Finish.
            at_ = warnings_->size();
            warnings_->push_back({place, ""});
        }
        last_ = place;
        return false;
    }
    void Finish(const std::string& remedy) {
        if (count_ <= kWarnedOneByOne)
            return;
        (*warnings_)[at_].message = "and " + std::to_string(count_ - kWarnedOneByOne) +
                                    " more " + rest_ + " from here to " +
                                    std::to_string(last_.line) + ":" +
                                    std::to_string(last_.column) + remedy;
    }

private:
    std::vector<CheckWarning>* warnings_;
    const char* rest_;
    int count_ = 0;
    std::size_t at_ = 0;
    SourcePlace last_;
};

}  // namespace

std::vector<CheckWarning> EncodingWarnings(const std::string& file) {
    std::vector<CheckWarning> warnings;
    PlaceWalk places(file);
    // Each kind has its own limit of eight, but both write to one list, which keeps their warnings
    // in file order.
    Capped utf8(&warnings, "UTF-8 characters"), undefined(&warnings, "undefined bytes");
    std::size_t at = 0;
    if (IsByteOrderMark(file)) {
        warnings.push_back({SourcePlace{1, 1},
                            "the file begins with a UTF-8 byte-order mark (bytes EF BB BF), "
                            "which the box shows as three characters before the text: the file "
                            "was saved as UTF-8; " + std::string(kWhatToDo)});
        // Skipped because the mark is itself a valid UTF-8 sequence and would be warned of a
        // second time. Columns still count its bytes, so the text after it starts at column 4.
        at = 3;
    }
    bool first = true;
    while (at < file.size()) {
        long codePoint = 0;
        const int length = Utf8SequenceAt(file, at, &codePoint);
        if (length) {
            const SourcePlace place = places.At(at);
            if (utf8.Take(place)) {
                std::string message = "bytes " + Hex(file, at, length) + " are UTF-8 for " +
                                      CharacterName(codePoint) + Lacking(codePoint);
                // The full explanation and the remedy go with the first character; later ones give
                // just the number of characters shown.
                if (first)
                    message += ", but the box shows each byte as a character of Windows-1252 (" +
                               std::to_string(length) + " characters here): " + kWhatToDo;
                else
                    message += " (the box shows " + std::to_string(length) + " characters)";
                warnings.push_back({place, message});
            }
            first = false;
            // Past the whole sequence, so that its later bytes are not tested on their own: 81
            // within a character is no undefined byte.
            at += length;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(file[at]);
        // Reached only by bytes that start no sequence. ASCII and the characters Windows-1252
        // defines pass without a warning.
        if (Windows1252ToUnicode(byte) < 0) {
            const SourcePlace place = places.At(at);
            if (undefined.Take(place)) {
                char text[8];
                std::snprintf(text, sizeof text, "0x%02X", byte);
                warnings.push_back({place, std::string("byte ") + text +
                                               " is undefined in Windows-1252: the box shows no "
                                               "character of its own for it; remove it, or "
                                               "write the character meant"});
            }
        }
        ++at;
    }
    utf8.Finish(" (--to-ansi converts them all)");
    undefined.Finish("");
    return warnings;
}

AnsiConversion ConvertToWindows1252(const std::string& file) {
    AnsiConversion conversion;
    PlaceWalk places(file);
    std::size_t at = 0;
    if (IsByteOrderMark(file)) {
        conversion.byteOrderMark = true;
        at = 3;
    }
    // The result is never longer than the file: a sequence of two to four bytes becomes one byte
    // or none.
    conversion.text.reserve(file.size());
    while (at < file.size()) {
        long codePoint = 0;
        const int length = Utf8SequenceAt(file, at, &codePoint);
        if (!length) {
            // Stray bytes are copied too, even those undefined in Windows-1252; a conversion does
            // not report them.
            conversion.text += file[at++];
            continue;
        }
        // E2 80 99, for example, is U+2019 and becomes the single byte 92.
        const int byte = UnicodeToWindows1252(codePoint);
        if (byte >= 0) {
            conversion.text += static_cast<char>(byte);
            ++conversion.converted;
        } else {
            // The place is that in the file as read, not in the converted text, where columns have
            // shifted. Such a character is not counted in `converted`.
            conversion.leftOut.push_back({places.At(at),
                                          CharacterName(codePoint) +
                                              " is not in Windows-1252: left out"});
        }
        at += length;
    }
    return conversion;
}
