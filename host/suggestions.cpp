/*
 * Finds known names close to one that was not recognised and words them as the tail of a message.
 * Candidates are ranked by edit distance, within a limit set by the length of the name, and the
 * nearest three are joined into a question.
 */
#include "host/suggestions.h"

#include <algorithm>

#include "host/tokens.h"

namespace {

// Edits (insert, delete, change, swap of neighbours) between two names, case ignored.
size_t Distance(const std::string& a, const std::string& b) {
    const std::string x = Lower(a), y = Lower(b);
    std::vector<std::vector<size_t>> d(x.size() + 1, std::vector<size_t>(y.size() + 1));
    for (size_t i = 0; i <= x.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= y.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        for (size_t j = 1; j <= y.size(); ++j) {
            // d[i][j] is the cost of turning the first i letters of x into the first j of y: the
            // cheapest of a deletion, an insertion and a change, which is free when the letters
            // match.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1)});
            // Swapped neighbours count as one edit, so "teh" and "the" are 1 apart and not 2.
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[x.size()][y.size()];
}

}  // namespace

std::vector<std::string> SimilarNames(const std::string& name,
                                      const std::vector<std::string>& candidates) {
    // Short names are a letter apart from too much to guess at.
    const size_t allowed = name.size() <= 3 ? 0 : name.size() <= 6 ? 1 : 2;
    std::vector<std::pair<size_t, std::string>> found;
    for (const std::string& candidate : candidates) {
        const size_t distance = Distance(name, candidate);
        // A name that differs only in case has distance 0, so it passes even where no edit is
        // allowed.
        if (candidate != name && distance <= allowed &&
            std::find_if(found.begin(), found.end(),
                         [&](const auto& f) { return f.second == candidate; }) == found.end())
            found.push_back({distance, candidate});
    }
    // Stable, so equally close names keep the order of the candidates.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (size_t i = 0; i < found.size() && i < 3; ++i)
        names.push_back(found[i].second);
    return names;
}

std::string DidYouMean(const std::vector<std::string>& names) {
    std::string out;
    // Three names give "; did you mean a, b or c?".
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "; did you mean " : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out.empty() ? out : out + "?";
}
