// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <sys/resource.h>

namespace virlo::bench {

// One reading of the clocks a benchmark compares by: the wall clock, the processor time of this
// process (all its threads: the renderer's and the directory reader's workers included) and that
// of the children it waited for (a tool such as find). Seconds; only differences mean anything.
struct ClockReading {
    double wall = 0, cpu = 0, childrenCpu = 0;

    static ClockReading Now()
    {
        ClockReading r;
        r.wall = Seconds(CLOCK_MONOTONIC);
        r.cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        struct rusage children {};
        ::getrusage(RUSAGE_CHILDREN, &children);
        r.childrenCpu = Seconds(children.ru_utime) + Seconds(children.ru_stime);
        return r;
    }

private:
    static double Seconds(clockid_t clock)
    {
        timespec t {};
        ::clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
    }
    static double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }
};

} // namespace virlo::bench
