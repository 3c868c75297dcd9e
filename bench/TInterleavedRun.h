#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class TBenchTable;

/// Measures the sides of a comparison in one process, one after the other in every round
/// (A B A B ...), so that both sides of a ratio see the same machine, however its load changes;
/// files the samples of every side into the table under the side's key.
class TInterleavedRun {
public:
    /// A side measures one sample and returns it in milliseconds. It makes and destroys what it
    /// needs outside the time it returns, and throws std::runtime_error when the step it
    /// measures did not do what it must (painted nothing, sorted wrongly).
    using TSide = std::function<double()>;

    explicit TInterleavedRun(TBenchTable& table) : table_(table) {}

    void Add(std::string key, TSide side, std::string unit = "ms");

    /// One round that is not kept, for caches and lazily made fixtures, then `rounds` rounds.
    void Run(int rounds);

    /// The milliseconds that all measured samples took.
    double Total() const { return total_; }

private:
    struct TSideRun {
        std::string Key;
        TSide Measure;
        std::string Unit;
        std::vector<double> Samples;
    };

    TBenchTable& table_;
    std::vector<TSideRun> sides_;
    double total_ = 0;
};

/// The body of a benchmark that is one interleaved run: `setup` adds the sides, which are run
/// `rounds` times; a side that throws stops the benchmark with its message.
void RunInterleaved(benchmark::State& state, int rounds,
                    const std::function<void(TInterleavedRun&)>& setup);

/// Registers such a benchmark: Google Benchmark runs its body once.
#define VESTAMOOR_INTERLEAVED(fn) \
    BENCHMARK(fn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
