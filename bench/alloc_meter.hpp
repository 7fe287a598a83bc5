// Reports the heap allocations of a benchmark's timed spans per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include "counting_allocator.hpp"

namespace bench {

// Counts what is allocated between start() and stop(), over as many spans as the benchmark
// times, and reports it per iteration.
class AllocMeter {
  public:
    void start() { at_ = allocationsSoFar(); }
    void stop() {
        const AllocCount now = allocationsSoFar();
        total_.calls += now.calls - at_.calls;
        total_.bytes += now.bytes - at_.bytes;
    }
    void report(benchmark::State& state) const {
        using C = benchmark::Counter;
        state.counters["allocs_per_frame"] =
            C(static_cast<double>(total_.calls), C::kAvgIterations);
        state.counters["bytes_per_frame"] = C(static_cast<double>(total_.bytes), C::kAvgIterations);
    }

  private:
    AllocCount at_, total_;
};

}  // namespace bench
