// Every heap allocation of the benchmark process is counted, the libraries' (Bullet, SDL, the
// C++ runtime) as well as ours: the allocator functions of the C library are replaced in this
// binary and hand over to the C library's own.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

struct AllocCount {
    uint64_t calls = 0;  // malloc, calloc, realloc and the aligned forms; new and new[] call them
    uint64_t bytes = 0;  // as asked for
};

AllocCount allocationsSoFar();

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
