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

// A mark set aside while the answer spot that holds one of its ends shows the replace text:
// those words are not shown, so no pass may draw it over others. It keeps its place as -2
// minus it in lo (and a stretch's last character so in hi), below kUnrecordedSpot, so no pass
// draws it and no shift moves it; it comes back to its words when they come back.
inline constexpr int kSetAsideBase = -2;
inline bool IsSetAside(const Spot& spot) {
    return spot.lo <= kSetAsideBase;
}
