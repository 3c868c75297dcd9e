#pragma once

#include <benchmark/benchmark.h>

#include <vector>

/// Tells on standard error which benchmark ran and which failed. The benchmarks file their
/// figures into the table themselves (TInterleavedRun), so Google Benchmark's own timings are
/// not reported.
class TTableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    /// Whether some benchmark stopped with an error.
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};
