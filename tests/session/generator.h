// Random sessions: passages with every marker kind (nested, overlapping, odd, empty, eaten by
// a "^"), boxes of every kind with creation arguments in and out of range, and steps chosen
// for the box that is up, aimed at the characters the control shows.
#pragma once

#include <cstdint>
#include <string>

#include "tests/session/box_model.h"
#include "tests/session/steps.h"

namespace session {

// The same numbers from the same seed in both widths and every build.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    int Below(int n);                 // 0..n-1; 0 for n <= 0
    int Between(int lo, int hi);      // lo..hi
    bool Chance(int percent);
    template <typename T, std::size_t N>
    const T& Pick(const T (&options)[N]) {
        return options[Below(static_cast<int>(N))];
    }

private:
    std::uint64_t state_;
};

std::string RandomPassage(Rng& rng);
BoxArgs RandomBox(Rng& rng);

// The characters on the lines the box shows whole: what a click can be aimed at.
struct View {
    int first = 0, last = -1;
    int lines = 0;  // lines of the text
};

Step NextStep(Rng& rng, const BoxModel& model, const View& view);

}  // namespace session
