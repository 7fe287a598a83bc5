/*
 * Finds likely meanings of a mistyped name by counting the single-letter edits to each known name,
 * dropping the distant ones and sorting the rest. listOfNames() then formats the result for a
 * message.
 */
#include "app/lib/nearest_names.hpp"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace app {

namespace {

// Counts insertions, deletions and replacements with one row of the usual table. After round i,
// row[j] is the distance from the first i letters of `a` to the first j of `b`. Swapped neighbours
// cost two: "Mneu" to "Menu" is 2.
size_t editDistance(const std::string& a, const std::string& b) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous round's row[j - 1], which the inner loop has overwritten by the time
        // it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const size_t swap = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + swap});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& known, size_t most) {
    // A typo changes a few letters, not most of the word.
    const size_t limit = std::max<size_t>(2, typed.size() / 3);
    std::vector<std::pair<size_t, size_t>> close;  // distance, index in `known`
    for (size_t i = 0; i < known.size(); ++i)
        if (const size_t d = editDistance(typed, known[i]); d <= limit) close.emplace_back(d, i);
    // Indexes were added in rising order, so a stable sort keeps equal distances in the order of
    // `known`.
    std::stable_sort(close.begin(), close.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> out;
    for (size_t k = 0; k < close.size() && k < most; ++k) out.push_back(known[close[k].second]);
    return out;
}

std::string listOfNames(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last gap gets " or ", so two names read "A" or "B" with no comma.
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += "\"" + names[i] + "\"";
    }
    return out;
}

}  // namespace app
