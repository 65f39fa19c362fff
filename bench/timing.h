// What the benchmark programs share: the median time of a call.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace oramiq::bench {

// The median over `runs` runs of the time of one call, in microseconds; each
// run makes `callsPerRun` calls.
template <typename F>
double MedianMicroseconds(int runs, int callsPerRun, F&& f) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < callsPerRun; ++i) f();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / callsPerRun);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace oramiq::bench
