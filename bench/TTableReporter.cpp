/*
 * Writes a line for each run to standard error, with its error or its time, and remembers a
 * failure in `failed_`.
 */
#include "bench/TTableReporter.h"

#include <cstdio>

bool TTableReporter::ReportContext(const Context& /*context*/) {
    return true;
}

void TTableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            std::fprintf(stderr, "bench: %s failed: %s\n", run.run_name.function_name.c_str(),
                         run.error_message.c_str());
            failed_ = true;
            continue;
        }
        // VESTAMOOR_INTERLEAVED sets milliseconds as the unit, hence the division by 1000.
        std::fprintf(stderr, "bench: %s done in %.1f s\n", run.run_name.function_name.c_str(),
                     run.GetAdjustedRealTime() / 1000);
    }
}
