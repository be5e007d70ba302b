#pragma once
// One line of timing figures for the benchmark programs: median, 95th
// percentile and maximum of a set of times in milliseconds, in the form
// scripts/bench reads back.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace rondu::bench {

inline void printTimes(const char* what, std::vector<double> values, int width = 44) {
    if (values.empty()) return std::printf("%-*s no data\n", width, what), void();
    std::sort(values.begin(), values.end());
    std::printf("%-*s median %7.3f ms   p95 %7.3f ms   max %7.3f ms   (n=%zu)\n", width, what,
                values[values.size() / 2], values[values.size() * 95 / 100], values.back(), values.size());
}

}  // namespace rondu::bench
