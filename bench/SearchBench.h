#pragma once

class TBenchTable;

/// The rows of the window's folder search: a search of the store of one million notes that
/// fills the search result with the hits' aliases, against the search of `vmf find` on the same
/// loaded store writing its hits, in turns in one run; and the search's own time.
void AddSearchRows(TBenchTable& table);
