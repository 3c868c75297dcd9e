#pragma once

class TBenchTable;

/// The rows of the table, grouped by the part of the program they measure: the store's speed
/// and memory, the sort, the tree view and the window. A row names its figures by key; a row
/// whose figure the run did not measure (a filtered run) prints as "not measured".
void AddRows(TBenchTable& table);
