// A marked stretch of a passage, as character positions of the text the control shows.
#pragma once

struct Spot {
    int lo;  // first character
    int hi;  // answer spots: behind the last character; the other kinds: the last character;
             // arrow marks: the code character that followed the "^"
};

// An entry that the markup walk left unrecorded (a "^" swallowed its marker): it lies behind
// every recorded entry of its list, no painting pass draws it and no click can hit it.
inline const Spot kUnrecordedSpot = {-1, -1};
inline bool IsRecorded(const Spot& spot) {
    return spot.lo >= 0;
}
