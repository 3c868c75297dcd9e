#pragma once

class TBenchTable;

/// The rows of the table in the order of the performance issue's items. A row names its
/// figures by key; rows whose benchmarks do not exist yet print as "not built yet".
void AddRows(TBenchTable& table);
