// The passage markup: six marker characters, each kind with its own list of stretches. The
// walk strips them from the text in place and reports every stretch it records.
#pragma once

#include <cstddef>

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
    size_t length;  // of the text counted: the walk may read it a word at a time up to there
};
SpotCounts CountMarkup(const char* text);

// Told of each stretch as it is completed (an answer or other stretch when its closing marker
// is met, an arrow mark when its code is read), with its number in its own list from 1 up.
// Stretches opened and never closed are never reported.
using SpotSink = void (*)(void* context, SpotKind kind, int number, Spot spot);

// What the walk did with one character of the text, for tools that tell an author where each
// stretch came from and what was dropped. `source` is the character's position in the text as
// handed in; `kept` the number of characters kept before it.
enum class MarkupStep : int {
    Kept,             // copied into the text
    Opened,           // a marker that opens a stretch of `kind`
    Closed,           // a marker that completes a stretch of `kind`
    Surplus,          // a marker of a kind whose stretches are all complete: dropped
    ArrowRecorded,    // a "^" that records an arrow mark
    ArrowUnrecorded,  // a "^" beyond the arrow list's room: dropped with its code
    Code,             // the character after a "^", taken as its code whatever it is
    CaretAtEnd,       // a "^" that is the last character: dropped, and the walk ends
};
struct MarkupTrace {
    void (*step)(void* context, int source, int kept, MarkupStep step, SpotKind kind);
    void* context;
};

// Copies the text onto itself without markup and ends it with a NUL; returns its new length.
// With a trace, every character of the text is reported in order.
int StripMarkup(char* text, const SpotCounts& counts, SpotSink sink, void* context,
                const MarkupTrace* trace = nullptr);
