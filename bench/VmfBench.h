#pragma once

class TBenchTable;

/// The rows of the command-line tool `vmf`: export to JSON, find and check of the store of one
/// million notes, each against its floor.
void AddVmfRows(TBenchTable& table);

/// Measures those rows. Each pair runs interleaved, tool and floor in turn on the same file in
/// the same process, and files the medians. The tool runs in this process as its executable
/// runs it, timed to the point where the executable ends; a second set of figures times the
/// executable itself, process start included.
void MeasureVmf(TBenchTable& table);
