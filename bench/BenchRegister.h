#pragma once

#include <benchmark/benchmark.h>

/// Registers a benchmark that times its measured part itself (TBenchClock), in milliseconds,
/// run for at least half a second per repetition; the table takes the median.
#define VESTAMOOR_BENCH(fn, repetitions) \
    BENCHMARK(fn)                        \
        ->UseManualTime()                \
        ->Unit(benchmark::kMillisecond)  \
        ->MinTime(0.5)                   \
        ->Repetitions(repetitions)       \
        ->ReportAggregatesOnly(true)
