// The passage markup: six marker characters, each kind with its own list of stretches. The
// walk strips them from the text in place and reports every stretch it records.
#pragma once

#include "edit/spot.h"

enum SpotKind : int {
    AnswerKind = 0,     // "|": hi behind the last character
    InsertBoxKind = 1,  // "]": hi on the last character, as for the next three
    UnderlineKind = 2,  // "{"
    BoldKind = 3,       // "}"
    ShadeKind = 4,      // "["
    ArrowKind = 5,      // "^" and a code character: hi holds the code
    kSpotKinds = 6,
};

// The marker character of each kind, in kind order.
inline constexpr char kMarkers[kSpotKinds + 1] = "|]{}[^";

// How many entries each kind's list gets: half the markers of a stretch kind (the remainder
// dropped), every "^" for the arrows. A marker right behind a "^" still counts here, though
// the walk takes it as the code; such lists end in entries the walk never records.
struct SpotCounts {
    int of[kSpotKinds];
};
SpotCounts CountMarkup(const char* text);

// Told of each stretch as it is completed (an answer or other stretch when its closing marker
// is met, an arrow mark when its code is read), with its number in its own list from 1 up.
// Stretches opened and never closed are never reported.
using SpotSink = void (*)(void* context, SpotKind kind, int number, Spot spot);

// Copies the text onto itself without markup and ends it with a NUL; returns its new length.
int StripMarkup(char* text, const SpotCounts& counts, SpotSink sink, void* context);
