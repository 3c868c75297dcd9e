#pragma once

class TBenchTable;

/// The rows of the metafile player: the hostile files of the fuzz corpus, which used to keep the
/// window busy for seconds or minutes, each against the floor of a picture of their size, and
/// the zig-zag fills against Qt drawing the same polygon without anti-aliasing, as Windows draws.
/// The benchmark BM_Metafile measures them: each file, the floor and the peers run in turn, five
/// rounds.
void AddMetafileRows(TBenchTable& table);
