/*
 * Collects the sides of a comparison, samples them in turn and hands each side's samples to the
 * table. RunInterleaved builds a new run for its benchmark, lets the caller add the sides and
 * reports their total time, or the message of an exception.
 */
#include "bench/TInterleavedRun.h"

#include <cstdio>
#include <exception>

#include "bench/TBenchTable.h"

void TInterleavedRun::Add(std::string key, TSide side, std::string unit) {
    sides_.push_back(TSideRun{std::move(key), std::move(side), std::move(unit), {}});
}

void TInterleavedRun::Run(int rounds) {
    for (TSideRun& side : sides_) {
        side.Measure();
    }
    for (int round = 0; round < rounds; ++round) {
        for (TSideRun& side : sides_) {
            const double sample = side.Measure();
            side.Samples.push_back(sample);
            // Google Benchmark reports the time of the run: counts are no time.
            if (side.Unit == "ms") {
                total_ += sample;
            }
        }
    }
    // The table's run is opened only after the sampling, so a side that throws files no figures.
    const int run = table_.NewRun();
    for (TSideRun& side : sides_) {
        std::fprintf(stderr, "bench: %-26s", side.Key.c_str());
        for (const double sample : side.Samples) {
            std::fprintf(stderr, " %.2f", sample);
        }
        std::fprintf(stderr, " %s\n", side.Unit.c_str());
        // The samples are moved out here, so they have to be printed before.
        table_.SetFigure(side.Key, std::move(side.Samples), side.Unit, run);
    }
}

void RunInterleaved(benchmark::State& state, int rounds,
                    const std::function<void(TInterleavedRun&)>& setup) {
    for (auto _ : state) {
        TInterleavedRun run(BenchTable());
        try {
            setup(run);
            run.Run(rounds);
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            break;
        }
        // Google Benchmark wants seconds: a total of 2,500 ms is passed as 2.5.
        state.SetIterationTime(run.Total() / 1000);
    }
}
