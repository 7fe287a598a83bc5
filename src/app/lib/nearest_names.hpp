// Suggestions for a mistyped name: the known names closest to it.
#pragma once

#include <string>
#include <vector>

namespace app {

// Up to `most` of `known` nearest to `typed` by edit distance, ignoring case, nearest first (ties
// in the order of `known`); names too far off to be a typo of it are left out.
std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& known, size_t most = 3);

// `"A", "B" or "C"`, for a message.
std::string listOfNames(const std::vector<std::string>& names);

}  // namespace app
