// What the benchmark programs share: the time of a call over repeated runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace oramiq::bench {

struct Timing {
    double median = 0;
    double best = 0;  // the fastest run: what the code costs when the machine is not shared
};

// The median and the fastest over `runs` runs of the time of one call, in
// microseconds; each run makes `callsPerRun` calls.
template <typename F>
Timing Microseconds(int runs, int callsPerRun, F&& f) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < callsPerRun; ++i) f();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / callsPerRun);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

template <typename F>
double MedianMicroseconds(int runs, int callsPerRun, F&& f) {
    return Microseconds(runs, callsPerRun, f).median;
}

}  // namespace oramiq::bench
