#pragma once

class TBenchTable;

/// The rows of the metafile player: the hostile files of the fuzz corpus, which used to keep the
/// window busy for seconds or minutes, each against the floor of a picture of their size, and
/// the zig-zag fills against Qt drawing the same polygon without anti-aliasing, as Windows draws.
void AddMetafileRows(TBenchTable& table);

/// Measures those rows: each file, its floor and its peer run in turn, five times, and the
/// medians are filed.
void MeasureMetafiles(TBenchTable& table);
