// Window-free: the markup walk.
#include "edit/markup.h"

#include <cstdint>
#include <cstring>

namespace {

// Each character's kind, -1 for the characters kept and kTextEnd for the NUL: one look-up and
// one branch a kept character, where a search of the six markers made the walk several times
// slower than copying the text.
constexpr int kTextEnd = kSpotKinds;
struct KindTable {
    signed char of[256];
};
constexpr KindTable MakeKindTable() {
    KindTable table = {};
    for (int c = 0; c < 256; ++c)
        table.of[c] = -1;
    for (int kind = 0; kind < kSpotKinds; ++kind)
        table.of[static_cast<unsigned char>(kMarkers[kind])] = static_cast<signed char>(kind);
    table.of[0] = kTextEnd;
    return table;
}
constexpr KindTable kKinds = MakeKindTable();

int KindOf(char c) {
    return kKinds.of[static_cast<unsigned char>(c)];
}

}  // namespace

SpotCounts CountMarkup(const char* text) {
    // Byte-wide tallies over blocks of at most 255 characters, which cannot overflow: one
    // loop of comparisons without a branch, which the compiler takes many characters at once.
    const size_t length = std::strlen(text);
    const auto* chars = reinterpret_cast<const unsigned char*>(text);
    int seen[kSpotKinds] = {};
    for (size_t at = 0; at < length; at += 255) {
        const size_t end = length - at < 255 ? length : at + 255;
        unsigned char t[kSpotKinds] = {};
        for (size_t i = at; i < end; ++i) {
            const unsigned char c = chars[i];
            t[0] += c == static_cast<unsigned char>(kMarkers[0]);
            t[1] += c == static_cast<unsigned char>(kMarkers[1]);
            t[2] += c == static_cast<unsigned char>(kMarkers[2]);
            t[3] += c == static_cast<unsigned char>(kMarkers[3]);
            t[4] += c == static_cast<unsigned char>(kMarkers[4]);
            t[5] += c == static_cast<unsigned char>(kMarkers[5]);
        }
        for (int kind = 0; kind < kSpotKinds; ++kind)
            seen[kind] += t[kind];
    }
    SpotCounts counts = {};
    for (int kind = 0; kind < kSpotKinds; ++kind)
        counts.of[kind] = kind == ArrowKind ? seen[kind] : seen[kind] / 2;
    counts.length = length;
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
    const char* const end = text + counts.length;
    for (const char* p = text;; ++p) {
        int kind = KindOf(*p);
        // The run of kept characters up to the next marker or the end.
        if (trace) {
            for (; kind < 0; kind = KindOf(*++p)) {
                tell(p, g, MarkupStep::Kept, kind);
                text[g++] = *p;
            }
        } else {
            // Eight characters at a time while all eight are kept (their kinds, all -1, give
            // -1 together), read before they are written: the text moves down onto itself.
            while (kind < 0 && p + 8 <= end &&
                   (KindOf(p[0]) & KindOf(p[1]) & KindOf(p[2]) & KindOf(p[3]) & KindOf(p[4]) &
                    KindOf(p[5]) & KindOf(p[6]) & KindOf(p[7])) < 0) {
                std::uint64_t eight;
                std::memcpy(&eight, p, sizeof eight);
                std::memcpy(text + g, &eight, sizeof eight);
                g += 8;
                p += 8;
                kind = KindOf(*p);
            }
            for (; kind < 0; kind = KindOf(*++p))
                text[g++] = *p;
        }
        if (kind == kTextEnd)
            break;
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
