/*
 * Reads the process's memory use from the kernel and reduces a series of such readings to a peak
 * and a growth figure.
 */
#include "rss_samples.hpp"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>

namespace soak {

uint64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts in pages, so the figure is scaled to bytes.
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t RssSamples::peak() const {
    return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

int64_t RssSamples::growth() const {
    const size_t quarter = samples_.size() / 4;
    if (quarter == 0) return 0;
    auto mean = [&](size_t from, size_t count) {
        const auto begin = samples_.begin() + static_cast<std::ptrdiff_t>(from);
        return std::accumulate(begin, begin + static_cast<std::ptrdiff_t>(count), 0.0) /
               static_cast<double>(count);
    };
    // The last part also takes the remainder: with 10 samples quarter is 2, so samples 6 to 9 are
    // averaged against samples 2 and 3.
    const size_t lastCount = samples_.size() - 3 * quarter;
    return static_cast<int64_t>(mean(3 * quarter, lastCount) - mean(quarter, quarter));
}

}  // namespace soak
