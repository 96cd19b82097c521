// The passage markup walk: the text a passage shows and the stretches each list records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/markup.h"

namespace {

struct Recorded {
    SpotKind kind;
    int number, lo, hi;
    bool operator==(const Recorded& o) const {
        return kind == o.kind && number == o.number && lo == o.lo && hi == o.hi;
    }
};
std::ostream& operator<<(std::ostream& out, const Recorded& r) {
    return out << kMarkers[r.kind] << r.number << "(" << r.lo << "," << r.hi << ")";
}

struct Walk {
    std::string shown;
    SpotCounts counts;
    std::vector<Recorded> recorded;
};

Walk Strip(const std::string& markup) {
    Walk walk;
    std::vector<char> text(markup.begin(), markup.end());
    text.push_back('\0');
    walk.counts = CountMarkup(text.data());
    const int length = StripMarkup(
        text.data(), walk.counts,
        [](void* context, SpotKind kind, int number, Spot spot) {
            auto* recorded = static_cast<std::vector<Recorded>*>(context);
            recorded->push_back({kind, number, spot.lo, spot.hi});
        },
        &walk.recorded);
    walk.shown = text.data();
    EXPECT_EQ(static_cast<int>(walk.shown.size()), length) << markup;
    return walk;
}

constexpr SpotKind A = AnswerKind, I = InsertBoxKind, U = UnderlineKind, B = BoldKind,
                   S = ShadeKind, R = ArrowKind;

TEST(Markup, TextShownListCountsAndRecordedStretches) {
    const struct {
        const char* markup;
        const char* shown;
        std::vector<int> counts;  // answers, boxes, underlines, bolds, shades, arrows
        std::vector<Recorded> recorded;
    } cases[] = {
        {"We |saw ]##] birds|. ^6They {ran{ }far} [away[.", "We saw ## birds. They ran far away.",
         {1, 1, 1, 1, 1, 1},
         {{I, 1, 7, 8}, {A, 1, 3, 15}, {R, 1, 17, '6'}, {U, 1, 22, 24}, {B, 1, 26, 28},
          {S, 1, 30, 33}}},
        // A third bar is dropped without trace, wherever it stands.
        {"ab|cd|ef|g", "abcdefg", {1, 0, 0, 0, 0, 0}, {{A, 1, 2, 4}}},
        {"a|b|c|d", "abcd", {1, 0, 0, 0, 0, 0}, {{A, 1, 1, 2}}},
        // An answer and an insertion box over the same characters.
        {"|]##]|", "##", {1, 1, 0, 0, 0, 0}, {{I, 1, 0, 1}, {A, 1, 0, 2}}},
        // Kinds overlap and nest, each with its own open state.
        {"|a[b|c[d", "abcd", {1, 0, 0, 0, 1, 0}, {{A, 1, 0, 2}, {S, 1, 1, 2}}},
        {"{a}b{c}", "abc", {0, 0, 1, 1, 0, 0}, {{U, 1, 0, 1}, {B, 1, 1, 2}}},
        {"|x|y|z|", "xyz", {2, 0, 0, 0, 0, 0}, {{A, 1, 0, 1}, {A, 2, 2, 3}}},
        // Touching answers; an empty one.
        {"|ab||cd|||", "abcd", {3, 0, 0, 0, 0, 0}, {{A, 1, 0, 2}, {A, 2, 2, 4}, {A, 3, 4, 4}}},
        // The yellow arrow's code; the mark sits on the character after the pair.
        {"x^7y^6", "xy", {0, 0, 0, 0, 0, 2}, {{R, 1, 1, '7'}, {R, 2, 2, '6'}}},
        // A "^" at the very end is dropped and counted, never recorded.
        {"ab^", "ab", {0, 0, 0, 0, 0, 1}, {}},
        {"a^6b^", "ab", {0, 0, 0, 0, 0, 2}, {{R, 1, 1, '6'}}},
        // A marker right behind "^" is its code: counted as a marker, the stretch it would
        // have opened is never recorded, and the next marker of its kind opens instead.
        {"^|a|b", "ab", {1, 0, 0, 0, 0, 1}, {{R, 1, 0, '|'}}},
        {"^|a|b|", "ab", {1, 0, 0, 0, 0, 1}, {{R, 1, 0, '|'}, {A, 1, 1, 2}}},
        {"^^a", "a", {0, 0, 0, 0, 0, 2}, {{R, 1, 0, '^'}}},
        {"]a]^]b]c]", "abc", {0, 2, 0, 0, 0, 1}, {{I, 1, 0, 0}, {R, 1, 1, ']'}, {I, 2, 2, 2}}},
        {"", "", {0, 0, 0, 0, 0, 0}, {}},
        {"no markup", "no markup", {0, 0, 0, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        const Walk walk = Strip(c.markup);
        EXPECT_EQ(c.shown, walk.shown) << c.markup;
        EXPECT_EQ(c.counts, std::vector<int>(walk.counts.of, walk.counts.of + kSpotKinds))
            << c.markup;
        EXPECT_EQ(c.recorded, walk.recorded) << c.markup;
    }
}

// What the trace says of each character, one letter each: K kept, O opened, C closed, S
// surplus, R arrow recorded, c code, E "^" at the end; the kind's marker after each marker
// step. The same walk as above, so these are the stretches an author is shown.
std::string Trace(const std::string& markup) {
    struct Log {
        std::string steps;
        int expected = 0;
    } log;
    std::vector<char> text(markup.begin(), markup.end());
    text.push_back('\0');
    const MarkupTrace trace = {
        [](void* context, int source, int, MarkupStep step, SpotKind kind) {
            Log* log = static_cast<Log*>(context);
            EXPECT_EQ(log->expected++, source);  // every character, in order
            static const char kLetters[] = "KOCSRUcE";
            log->steps += kLetters[static_cast<int>(step)];
            if (step != MarkupStep::Kept && step != MarkupStep::Code)
                log->steps += kMarkers[kind];
        },
        &log};
    StripMarkup(text.data(), CountMarkup(text.data()), [](void*, SpotKind, int, Spot) {},
                nullptr, &trace);
    return log.steps;
}

TEST(Markup, TraceTellsWhatBecameOfEachCharacter) {
    const struct {
        const char* markup;
        const char* steps;
    } cases[] = {
        {"|a|", "O|KC|"},
        {"a|b|c|d", "KO|KC|KS|K"},
        {"^6]x]", "R^cO]KC]"},
        {"^|a|b|", "R^cKO|KC|"},
        {"^^a", "R^cK"},
        {"x^", "KE^"},
        {"{a}b{c}", "O{KO}KC{KC}"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.steps, Trace(c.markup)) << c.markup;
}

}  // namespace
