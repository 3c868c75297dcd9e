#pragma once

class TBenchTable;

/// The rows of the command-line tool `vmf`: export to JSON, find and check of the store of one
/// million notes, each against its floor. The benchmark BM_Vmf measures them: the tool runs in
/// this process as its executable runs it, timed to the point where the executable ends, in
/// turns with its floor on the same file; a second set of figures times the executable itself,
/// process start included.
void AddVmfRows(TBenchTable& table);
