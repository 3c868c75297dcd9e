#pragma once

class TBenchTable;

/// The rows of the table, grouped by the goals they show. A row names its figures by key;
/// rows whose benchmarks did not run print as "not built yet".
void AddRows(TBenchTable& table);
