#include "tests/session/passage_reading.h"

namespace session {

namespace {

// The marker of each kind, in the order of ListKind.
const char kMarkerOf[kListKinds] = {'|', ']', '{', '}', '[', '^'};

int KindOfMarker(char c) {
    for (int kind = 0; kind < kListKinds; ++kind)
        if (kMarkerOf[kind] == c)
            return kind;
    return -1;
}

}  // namespace

std::string Describe(const Entry& entry) {
    const std::string place = "(" + std::to_string(entry.lo) + ", " + std::to_string(entry.hi) + ")";
    switch (entry.state) {
    case Entry::Unrecorded: return "unrecorded";
    case Entry::Placed: return place;
    case Entry::Aside: return "set aside from " + place;
    }
    return "?";
}

PassageReading ReadPassage(const std::string& passage) {
    // How many entries each list gets: a stretch kind half its markers (an odd one left
    // over), the arrows one for every "^", counted over the whole text as handed in.
    int entries[kListKinds] = {};
    for (char c : passage) {
        const int kind = KindOfMarker(c);
        if (kind >= 0)
            ++entries[kind];
    }
    for (int kind = 0; kind < kListKinds; ++kind) {
        if (kind != Arrows)
            entries[kind] /= 2;
    }
    PassageReading reading;
    for (int kind = 0; kind < kListKinds; ++kind)
        reading.lists.of[kind].assign(entries[kind], Entry{});

    int complete[kListKinds] = {};  // entries recorded so far
    bool open[kListKinds] = {};
    int openedAt[kListKinds] = {};
    std::string& shown = reading.text;
    for (std::size_t i = 0; i < passage.size(); ++i) {
        const char c = passage[i];
        const int kind = KindOfMarker(c);
        if (kind < 0) {
            shown += c;  // every other character is kept
            continue;
        }
        const int here = static_cast<int>(shown.size());  // the next kept character's place
        if (kind == Arrows) {
            // "^" and the character after it, whatever it is, both go; a "^" at the very end
            // goes alone.
            if (i + 1 == passage.size())
                break;
            const char code = passage[++i];
            if (complete[Arrows] < entries[Arrows])
                reading.lists.of[Arrows][complete[Arrows]++] =
                    PlacedAt(here, static_cast<unsigned char>(code));
            continue;
        }
        // A marker of a kind whose stretches are all made is dropped without trace.
        if (complete[kind] == entries[kind])
            continue;
        if (!open[kind]) {
            open[kind] = true;
            openedAt[kind] = here;
            continue;
        }
        open[kind] = false;
        // An answer ends behind its last character, the other stretches on it.
        const int last = kind == Answers ? here : here - 1;
        reading.lists.of[kind][complete[kind]++] = PlacedAt(openedAt[kind], last);
    }
    return reading;
}

}  // namespace session
