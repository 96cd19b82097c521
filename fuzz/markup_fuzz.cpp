// The passage markup walk, then a sequence of answer choices in replace mode, against a small
// model. The input is a passage up to its first NUL; the bytes after it choose answer spots
// (one byte each) and, after a second NUL, give the replace text.
// The walk: every recorded spot of every list lies inside the stripped text, each list's
// recorded entries come in text order and never outnumber its count, and the stripped text
// is the passage without its markers (an arrow's code goes with it).
// The choices: the text is always the stripped text with exactly the chosen answer replaced,
// every answer spot sits where that makes it, and every mark of the other kinds is where its
// words are, or set aside while they are replaced. Only the first few choices are followed and
// the caret lookup is asked about the answers near the chosen one: each choice costs the
// length of the text, and a long run of them finds nothing a short one does not, while
// checking every answer after every choice made an execution cost milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "edit/markup.h"
#include "edit/spot_math.h"
#include "tests/support/stripped_passage.h"

namespace {

struct Lists {
    std::vector<Spot> of[kSpotKinds];
};

void Record(void* context, SpotKind kind, int number, Spot spot) {
    auto* lists = static_cast<Lists*>(context);
    if (number < 1 || number > static_cast<int>(lists->of[kind].size()) ||
        IsRecorded(lists->of[kind][number - 1]))
        std::abort();
    lists->of[kind][number - 1] = spot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    const std::size_t passageLength = strnlen(begin, size);
    const std::string passage(begin, passageLength);
    std::string choices, replace = "R";
    if (passageLength < size) {
        const std::string tail(begin + passageLength + 1, size - passageLength - 1);
        const std::size_t split = tail.find('\0');
        choices = tail.substr(0, split);
        if (split != std::string::npos)
            replace = tail.substr(split + 1);
    }

    const SpotCounts counts = CountMarkup(passage.c_str());
    Lists lists;
    for (int kind = 0; kind < kSpotKinds; ++kind) {
        if (counts.of[kind] < 0)
            std::abort();
        lists.of[kind].assign(counts.of[kind], kUnrecordedSpot);
    }
    // The passage's own block, as the box holds it; the replacements need room behind it.
    std::vector<char> text(passage.begin(), passage.end());
    text.push_back('\0');
    const int length = StripMarkup(text.data(), counts, Record, &lists);
    const std::string stripped = StrippedPassage(passage);
    if (length != static_cast<int>(stripped.size()) || text.data() != stripped)
        std::abort();
    for (int kind = 0; kind < kSpotKinds; ++kind) {
        int last = -1;
        bool unrecordedSeen = false;
        for (const Spot& spot : lists.of[kind]) {
            if (!IsRecorded(spot)) {
                unrecordedSeen = true;
                continue;
            }
            // Unrecorded entries lie behind every recorded one; the rest in text order.
            if (unrecordedSeen || spot.lo < last || spot.lo > length)
                std::abort();
            if (kind == AnswerKind && (spot.hi < spot.lo || spot.hi > length))
                std::abort();
            if (kind != AnswerKind && kind != ArrowKind && (spot.hi < spot.lo - 1 || spot.hi >= length))
                std::abort();
            last = spot.lo;
        }
    }

    // Replace mode: each choice puts the replace text in place of one answer and gives the
    // answer chosen before back its own text.
    std::vector<Spot>& answers = lists.of[AnswerKind];
    const std::vector<Spot> original = answers;
    const Lists created = lists;
    const int count = static_cast<int>(answers.size());
    int recordedCount = 0;
    while (recordedCount < count && IsRecorded(answers[recordedCount]))
        ++recordedCount;
    if (!recordedCount)
        return 0;
    std::size_t room = stripped.size() + 1;
    for (const Spot& a : original)
        if (IsRecorded(a))
            room += replace.size();
    std::vector<char> buffer(room);
    std::memcpy(buffer.data(), stripped.c_str(), stripped.size() + 1);
    int current = static_cast<int>(stripped.size());
    int chosen = 0;
    auto put = [&](int number, const char* with, int withLength, bool ownWordsBack) {
        const Spot spot = answers[number - 1];
        const int delta = withLength - (spot.hi - spot.lo);
        SpliceText(buffer.data(), current, spot.lo, spot.hi, with, withLength);
        ShiftAnswerSpots(answers.data(), count, number, delta);
        for (int kind = 0; kind < kSpotKinds; ++kind) {
            if (kind == AnswerKind)
                continue;
            std::vector<Spot>& marks = lists.of[kind];
            const int n = static_cast<int>(marks.size());
            if (ownWordsBack)
                BringMarksBack(marks.data(), n, spot.lo, delta, kind == ArrowKind);
            else
                SetMarksAside(marks.data(), n, spot, delta, kind == ArrowKind);
        }
        current += delta;
    };
    const std::size_t kChoices = 16;
    if (choices.size() > kChoices)
        choices.resize(kChoices);
    for (unsigned char choice : choices) {
        const int number = choice % recordedCount + 1;
        if (chosen) {
            const Spot& was = original[chosen - 1];
            put(chosen, stripped.c_str() + was.lo, was.hi - was.lo, true);
        }
        put(number, replace.data(), static_cast<int>(replace.size()), false);
        chosen = number;

        const Spot& spot = original[number - 1];
        const std::string expected =
            stripped.substr(0, spot.lo) + replace + stripped.substr(spot.hi);
        if (current != static_cast<int>(expected.size()) ||
            std::string(buffer.data(), current + 1) != expected + '\0')
            std::abort();
        const int delta = static_cast<int>(replace.size()) - (spot.hi - spot.lo);
        for (int i = 0; i < recordedCount; ++i) {
            const Spot& a = answers[i];
            const Spot& o = original[i];
            const Spot want = i + 1 < number ? o
                              : i + 1 == number ? Spot{o.lo, o.hi + delta}
                                                : Spot{o.lo + delta, o.hi + delta};
            if (a.lo != want.lo || a.hi != want.hi)
                std::abort();
            if (i + 1 < number - 2 || i + 1 > number + 2)
                continue;
            const int hit = AnswerAtPosition(answers.data(), count, a.lo);
            if (hit == 0 || hit > i + 1)
                std::abort();
        }
        // A mark with an end among the replaced words is set aside with its place; of the
        // others, each end behind them moves with the tail and each end before them stays.
        for (int kind = 0; kind < kSpotKinds; ++kind) {
            if (kind == AnswerKind)
                continue;
            const bool arrow = kind == ArrowKind;
            for (std::size_t i = 0; i < lists.of[kind].size(); ++i) {
                const Spot& m = lists.of[kind][i];
                const Spot& o = created.of[kind][i];
                Spot want = o;
                const bool empty = !arrow && o.hi == o.lo - 1;
                auto among = [&](int x) { return spot.lo <= x && x < spot.hi; };
                auto moved = [&](int x) { return x >= spot.hi ? x + delta : x; };
                if (IsRecorded(o) && (among(o.lo) || (!arrow && !empty && among(o.hi)))) {
                    want = {kSetAsideBase - o.lo, arrow ? o.hi : kSetAsideBase - o.hi};
                } else if (IsRecorded(o)) {
                    want.lo = moved(o.lo);
                    want.hi = arrow ? o.hi : empty ? want.lo - 1 : moved(o.hi);
                }
                if (m.lo != want.lo || m.hi != want.hi)
                    std::abort();
            }
        }
    }
    return 0;
}
