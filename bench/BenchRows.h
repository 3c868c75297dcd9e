#pragma once

class TBenchTable;

/// The rows of the table, grouped by the part of the program they measure. A row names its
/// figures by key; rows whose benchmarks did not run print as "not measured".
void AddRows(TBenchTable& table);
