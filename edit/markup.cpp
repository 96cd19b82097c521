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

int StripMarkup(char* text, const SpotCounts& counts, SpotSink sink, void* context,
                const MarkupTrace* trace) {
    // The text is read ahead of where it is written, so a position read is still the original.
    auto tell = [&](const char* p, int g, MarkupStep step, int kind) {
        if (trace)
            trace->step(trace->context, static_cast<int>(p - text), g, step,
                        static_cast<SpotKind>(kind));
    };
    int recorded[kSpotKinds] = {};
    bool open[kSpotKinds] = {};
    int openedAt[kSpotKinds] = {};
    int g = 0;
    for (const char* p = text; *p; ++p) {
        const int kind = KindOf(*p);
        if (kind < 0) {
            tell(p, g, MarkupStep::Kept, kind);
            text[g++] = *p;
            continue;
        }
        if (kind == ArrowKind) {
            // The "^" and its code go whether or not the list has room; a "^" at the very
            // end has no code and ends the text.
            if (!p[1]) {
                tell(p, g, MarkupStep::CaretAtEnd, kind);
                break;
            }
            const bool room = recorded[kind] < counts.of[kind];
            tell(p, g, room ? MarkupStep::ArrowRecorded : MarkupStep::ArrowUnrecorded, kind);
            ++p;
            tell(p, g, MarkupStep::Code, kind);
            if (room) {
                ++recorded[kind];
                sink(context, ArrowKind, recorded[kind], Spot{g, static_cast<unsigned char>(*p)});
            }
            continue;
        }
        // A marker of a kind whose stretches are all complete is simply dropped.
        if (recorded[kind] >= counts.of[kind]) {
            tell(p, g, MarkupStep::Surplus, kind);
            continue;
        }
        if (!open[kind]) {
            tell(p, g, MarkupStep::Opened, kind);
            open[kind] = true;
            openedAt[kind] = g;
            continue;
        }
        tell(p, g, MarkupStep::Closed, kind);
        open[kind] = false;
        ++recorded[kind];
        const int hi = kind == AnswerKind ? g : g - 1;
        sink(context, static_cast<SpotKind>(kind), recorded[kind], Spot{openedAt[kind], hi});
    }
    text[g] = '\0';
    return g;
}
