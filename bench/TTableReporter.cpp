#include "bench/TTableReporter.h"

#include <cstdio>

#include "bench/TBenchTable.h"

bool TTableReporter::ReportContext(const Context& /*context*/) {
    return true;
}

void TTableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            std::fprintf(stderr, "bench: %s failed: %s\n", run.run_name.function_name.c_str(),
                         run.error_message.c_str());
            continue;
        }
        // A benchmark with repetitions reports its median; one without reports its one run.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!single && run.aggregate_name != "median") {
            continue;
        }
        table_.SetFigure(run.run_name.function_name, run.GetAdjustedRealTime(), "ms");
        std::fprintf(stderr, "bench: %-22s %10.2f ms\n", run.run_name.function_name.c_str(),
                     run.GetAdjustedRealTime());
    }
}
