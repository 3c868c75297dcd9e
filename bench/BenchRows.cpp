#include "bench/BenchRows.h"

#include "bench/TBenchTable.h"

namespace {

using TGoal = TBenchTable::TGoal;

void AddStoreRows(TBenchTable& table) {
    table.AddRow({"1", "Open, 1,000,000 notes", "BM_Open", "BM_ReadFile", "one read, new buffer",
                  TGoal::AtMost, 2.0});
    table.AddRow({"1", "SaveToFile (write+fsync)", "BM_SaveToFile", "BM_WriteFile",
                  "one write+fsync", TGoal::AtMost, 2.0});
    table.AddRow({"1", "destroying the tree", "BM_DestroyTree", "BM_ReadFile",
                  "one read, new buffer", TGoal::None, 0});
    table.AddRow({"2", "resident bytes per note", "mem.store", "mem.file", "note in the file",
                  TGoal::AtMost, 1.3});
    table.AddRow({"2", "resident bytes per note", "mem.store", "mem.peer", "QStandardItem",
                  TGoal::AtMost, 1.0 / 3});
    table.AddRow(
        {"-", "Sort(1), 100,000 notes", "BM_Sort", "BM_SortFloor", "byte sort", TGoal::None, 0});
    table.AddRow({"-", "compare on every step", "BM_SortCompareEach", "BM_SortFloor", "byte sort",
                  TGoal::None, 0});
}

// The tree view's rows. Each names the benchmarks that will measure it; a benchmark function
// of that name (registered with the same macro as bench/StoreBench.cpp, in a new source file
// of this folder) fills the row in. Until then the row says "not built yet".
void AddTreeViewRows(TBenchTable& table) {
    table.AddRow({"3", "expand 100,000 notes", "BM_ExpandFolder", "BM_ExpandPeer", "QTreeView peer",
                  TGoal::AtMost, 0.1});
    table.AddRow({"3", "expand 100,000 notes", "BM_ExpandFolder", "BM_ExpandFloor",
                  "byte sort+insert+paint", TGoal::AtMost, 2.0});
    table.AddRow({"4", "collapse 100,000 notes", "BM_CollapseFolder", "BM_ExpandFolder",
                  "the expand", TGoal::None, 0});
    table.AddRow({"4", "scroll a page, 1,000,000", "BM_ScrollPage", "", "-", TGoal::None, 0});
    table.AddRow({"5", "FormCreate, 100 files", "BM_FormCreate", "BM_ReadDataFolder",
                  "reading the files", TGoal::AtMost, 2.5});
    table.AddRow({"5", "store part: LoadDirectory", "BM_LoadDirectory", "BM_ReadDataFolder",
                  "reading the files", TGoal::None, 0});
}

}  // namespace

void AddRows(TBenchTable& table) {
    AddStoreRows(table);
    AddTreeViewRows(table);
}
