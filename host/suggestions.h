// What an author probably meant by a name nothing knows. No Windows here.
#pragma once

#include <string>
#include <vector>

// Up to three of `candidates` that look like `name`: the same but for case, or a letter or two
// apart. Empty when none does.
std::vector<std::string> SimilarNames(const std::string& name,
                                      const std::vector<std::string>& candidates);
// "; did you mean a?" or "; did you mean a or b?"; empty for no names.
std::string DidYouMean(const std::vector<std::string>& names);
