#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

/// Times the part of an iteration that a benchmark measures, for benchmarks that run with
/// `UseManualTime`, so that making and destroying what the part needs stays out of the figure.
class TBenchClock {
public:
    explicit TBenchClock(benchmark::State& state) : state_(state) {}

    void Start() { start_ = std::chrono::steady_clock::now(); }

    void Stop() {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
        state_.SetIterationTime(took.count());
    }

private:
    benchmark::State& state_;
    std::chrono::steady_clock::time_point start_;
};
