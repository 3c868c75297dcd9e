#pragma once

#include <benchmark/benchmark.h>

#include <vector>

class TBenchTable;

/// Files the median real time of each benchmark into the table, under the benchmark's function
/// name, and tells on standard error how far the run has come.
class TTableReporter : public benchmark::BenchmarkReporter {
public:
    explicit TTableReporter(TBenchTable& table) : table_(table) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    TBenchTable& table_;
};
