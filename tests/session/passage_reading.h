// The box model's own reading of a passage's markup, written from the markup rules alone and
// kept plain and slow: the text the box shows and the six lists as the creation makes them.
// It shares nothing with the box's walk, so that a fault in that walk shows as a divergence.
#pragma once

#include <string>
#include <vector>

namespace session {

enum ListKind { Answers, InsertBoxes, Underlines, Bolds, Shades, Arrows, kListKinds };

// An entry of a list as the model holds it. A list has one entry per stretch its markers can
// make; an entry the reading never completes stays Unrecorded (a "^" ate one of its markers).
// While the chosen answer shows the replace text, a mark with an end among the answer's own
// words is Aside: not drawn, its place kept for when the words come back.
struct Entry {
    enum State { Unrecorded, Placed, Aside };
    State state = Unrecorded;
    int lo = 0;  // the first character
    int hi = 0;  // answers: behind the last character; other stretches: the last character;
                 // arrows: the code character that followed the "^"
    bool operator==(const Entry& o) const {
        return state == o.state && (state == Unrecorded || (lo == o.lo && hi == o.hi));
    }
    bool operator!=(const Entry& o) const { return !(*this == o); }
};
inline Entry PlacedAt(int lo, int hi) {
    return {Entry::Placed, lo, hi};
}
// "(3, 15)", "unrecorded", "set aside from (3, 15)".
std::string Describe(const Entry& entry);

struct Lists {
    std::vector<Entry> of[kListKinds];
};

struct PassageReading {
    std::string text;  // as the box shows it
    Lists lists;
};
PassageReading ReadPassage(const std::string& passage);

}  // namespace session
