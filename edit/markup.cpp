// Window-free: the markup walk.
#include "edit/markup.h"

namespace {

int KindOf(char c) {
    for (int kind = 0; kind < kSpotKinds; ++kind)
        if (kMarkers[kind] == c)
            return kind;
    return -1;
}

}  // namespace

SpotCounts CountMarkup(const char* text) {
    SpotCounts counts = {};
    for (const char* p = text; *p; ++p) {
        const int kind = KindOf(*p);
        if (kind >= 0)
            ++counts.of[kind];
    }
    for (int kind = 0; kind < kSpotKinds; ++kind)
        if (kind != ArrowKind)
            counts.of[kind] /= 2;
    return counts;
}

int StripMarkup(char* text, const SpotCounts& counts, SpotSink sink, void* context) {
    int recorded[kSpotKinds] = {};
    bool open[kSpotKinds] = {};
    int openedAt[kSpotKinds] = {};
    int g = 0;
    for (const char* p = text; *p; ++p) {
        const int kind = KindOf(*p);
        if (kind < 0) {
            text[g++] = *p;
            continue;
        }
        if (kind == ArrowKind) {
            // The "^" and its code go whether or not the list has room; a "^" at the very
            // end has no code and ends the text.
            if (!p[1])
                break;
            ++p;
            if (recorded[kind] < counts.of[kind]) {
                ++recorded[kind];
                sink(context, ArrowKind, recorded[kind], Spot{g, static_cast<unsigned char>(*p)});
            }
            continue;
        }
        // A marker of a kind whose stretches are all complete is simply dropped.
        if (recorded[kind] >= counts.of[kind])
            continue;
        if (!open[kind]) {
            open[kind] = true;
            openedAt[kind] = g;
            continue;
        }
        open[kind] = false;
        ++recorded[kind];
        const int hi = kind == AnswerKind ? g : g - 1;
        sink(context, static_cast<SpotKind>(kind), recorded[kind], Spot{openedAt[kind], hi});
    }
    text[g] = '\0';
    return g;
}
