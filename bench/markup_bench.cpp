// Markup walk throughput: CountMarkup and StripMarkup over 16 MiB of passage text, against a
// bare loop that only drops the six marker characters from the same text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/passage.h"
#include "edit/markup.h"

namespace {

struct Tally {
    long long spots;
};
void Count(void* context, SpotKind, int, Spot) {
    ++static_cast<Tally*>(context)->spots;
}

// As fast as a copy that drops characters gets: one table look-up a character.
int BareStrip(char* text) {
    static bool marker[256];
    for (const char* m = kMarkers; *m; ++m)
        marker[static_cast<unsigned char>(*m)] = true;
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (!marker[static_cast<unsigned char>(*in)])
            *out++ = *in;
    *out = 0;
    return static_cast<int>(out - text);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
    const std::string passage = BenchPassage(16u << 20, (16 << 20) / 128);
    std::vector<char> work(passage.size() + 1);
    const int rounds = 8;
    double walk = 1e9, bare = 1e9, count = 1e9;
    long long spots = 0;
    int walkLength = 0, bareLength = 0;
    // Best of the rounds, the two alternating, each on a fresh copy.
    for (int r = 0; r < rounds; ++r) {
        std::memcpy(work.data(), passage.c_str(), passage.size() + 1);
        auto t0 = std::chrono::steady_clock::now();
        const SpotCounts counts = CountMarkup(work.data());
        count = std::min(count, Seconds(std::chrono::steady_clock::now() - t0));
        Tally tally = {};
        walkLength = StripMarkup(work.data(), counts, Count, &tally);
        walk = std::min(walk, Seconds(std::chrono::steady_clock::now() - t0));
        spots = tally.spots;

        std::memcpy(work.data(), passage.c_str(), passage.size() + 1);
        t0 = std::chrono::steady_clock::now();
        bareLength = BareStrip(work.data());
        bare = std::min(bare, Seconds(std::chrono::steady_clock::now() - t0));
    }
    const double mib = passage.size() / 1048576.0;
    std::printf("markup walk    %8.1f MiB/s  (%.1f MiB, %lld stretches, %d characters kept)\n",
                mib / walk, mib, spots, walkLength);
    std::printf("  of it count  %8.1f MiB/s\n", mib / count);
    std::printf("bare strip     %8.1f MiB/s  (%d characters kept)\n", mib / bare, bareLength);
    std::printf("walk / bare    %8.2f        target >= 0.80  %s\n", bare / walk,
                bare / walk >= 0.8 ? "met" : "not met");
    return 0;
}
