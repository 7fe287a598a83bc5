// The process's resident set, sampled over a run, and how much it grew once warmed up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soak {

// Resident set of this process in bytes, from /proc/self/statm; 0 where that cannot be read.
uint64_t residentBytes();

class RssSamples {
  public:
    void add(uint64_t bytes) { samples_.push_back(bytes); }
    size_t size() const { return samples_.size(); }
    uint64_t peak() const;
    // The mean of the last quarter of the samples minus the mean of the second quarter: the
    // first quarter is warm-up (caches, allocator pools, the sanitizer's quarantine filling).
    // 0 with fewer than four samples.
    int64_t growth() const;

  private:
    std::vector<uint64_t> samples_;
};

}  // namespace soak
