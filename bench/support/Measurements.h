// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace virlo::bench {

// The values one quantity took over the rounds of a benchmark, summed up as their median with the
// smallest and the largest beside it. Benchmarks run an odd number of rounds (OddRounds), so the
// median is a value that was measured, not the mean of two.
class Measurements {
public:
    void Add(double value) { values_.push_back(value); }
    size_t Count() const { return values_.size(); }

    double Median() const { return Sorted()[values_.size() / 2]; }
    double Min() const { return Sorted().front(); }
    double Max() const { return Sorted().back(); }

    // "median (min–max)" with `decimals` places; "-" with no values.
    std::string Text(int decimals = 2) const
    {
        if (values_.empty())
            return "-";
        char text[96];
        std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, Median(), decimals, Min(),
                      decimals, Max());
        return text;
    }

private:
    std::vector<double> Sorted() const
    {
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    std::vector<double> values_;
};

// At least one round, and an odd number of them.
inline int OddRounds(int requested)
{
    return std::max(1, requested) | 1;
}

} // namespace virlo::bench
