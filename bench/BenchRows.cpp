#include "bench/BenchRows.h"

#include "bench/TBenchTable.h"

namespace {

using TGoal = TBenchTable::TGoal;

void AddStoreRows(TBenchTable& table) {
    table.AddRow({"store", "Open, 1,000,000 notes", "BM_Open", "BM_ReadFile",
                  "one read, new buffer", TGoal::AtMost, 2.0});
    table.AddRow({"store", "SaveToFile (write+fsync)", "BM_SaveToFile", "BM_WriteFile",
                  "one write+fsync", TGoal::AtMost, 2.0});
    table.AddRow({"store", "destroying the tree", "BM_DestroyTree", "BM_ReadFile",
                  "one read, new buffer", TGoal::None, 0});
    table.AddRow({"memory", "resident bytes per note", "mem.store", "mem.file", "note in the file",
                  TGoal::AtMost, 1.3});
    table.AddRow({"memory", "resident bytes per note", "mem.store", "mem.peer", "QStandardItem",
                  TGoal::AtMost, 1.0 / 3});
    table.AddRow(
        {"sort", "Sort(1), 100,000 notes", "BM_Sort", "BM_SortFloor", "byte sort", TGoal::None, 0});
    table.AddRow({"sort", "compare on every step", "BM_SortCompareEach", "BM_SortFloor",
                  "byte sort", TGoal::None, 0});
}

// The tree view's and the window's rows, measured by bench/ExpandBench.cpp, PeerBench.cpp,
// ScrollBench.cpp and FormBench.cpp.
void AddTreeViewRows(TBenchTable& table) {
    table.AddRow({"tree view", "expand 100,000 notes", "BM_ExpandFolder", "BM_ExpandPeer",
                  "QTreeView peer", TGoal::AtMost, 0.1});
    table.AddRow({"tree view", "expand 100,000 notes", "BM_ExpandFolder", "BM_ExpandFloor",
                  "byte sort+insert+paint", TGoal::AtMost, 2.0});
    table.AddRow({"tree view", "collapse 100,000 notes", "BM_CollapseFolder", "BM_ExpandFolder",
                  "the expand", TGoal::None, 0});
    table.AddRow(
        {"tree view", "scroll a page, 1,000,000", "BM_ScrollPage", "", "-", TGoal::None, 0});
    table.AddRow({"window", "FormCreate, 100 files", "BM_FormCreate", "BM_ReadDataFolder",
                  "reading the files", TGoal::AtMost, 2.5});
    table.AddRow({"window", "store part: LoadDirectory", "BM_LoadDirectory", "BM_ReadDataFolder",
                  "reading the files", TGoal::None, 0});
}

}  // namespace

void AddRows(TBenchTable& table) {
    AddStoreRows(table);
    AddTreeViewRows(table);
}
