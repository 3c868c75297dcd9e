/*
 * Lays out the rows of the bench's table; nothing is measured here. A row gives its group, its
 * label, the key of its figure, the key and description of the figure it is divided by, and a
 * goal. The benchmarks file their figures under the same keys, as run.Add("expand", ...) does, so
 * a key renamed on one side must be renamed on the other. An empty second key makes a row of the
 * figure alone, whose goal is then an amount and not a ratio. TGoal::None marks a row that is
 * shown for information, and its 0 is only a filler.
 */
#include "bench/BenchRows.h"

#include <string>

#include "bench/TBenchTable.h"

namespace {

using TGoal = TBenchTable::TGoal;

// Initialised before main starts, so AddRows must not be called from the static initialiser of
// another file.
const std::string FreshPages = "fresh 2 MiB pages";

// An Open of 280 ms over a floor of 200 ms gives 1.4, within the goal of 1.5; 320 ms would give
// 1.6 and miss it.
void AddStoreRows(TBenchTable& table) {
    table.AddRow({"store", "Open, 1,000,000 notes", "open", "open.floor", "one read, " + FreshPages,
                  TGoal::AtMost, 1.5});
    table.AddRow({"store", "SaveToFile", "save", "save.floor", "write+fsync+rename, written behind",
                  TGoal::AtMost, 1.3});
    table.AddRow({"store", "SaveToFile", "save", "save.floor.one-write",
                  "write+fsync+rename, one write", TGoal::None, 0});
    table.AddRow({"store", "destroying the tree", "destroy", "open", "the open", TGoal::None, 0});
    table.AddRow({"sort", "Sort(1), 100,000 notes", "sort", "sort.floor", "prefix-key byte sort",
                  TGoal::None, 0});
    // Has the same base as the row above, so the two ratios can be compared directly.
    table.AddRow({"sort", "compare on every step", "sort.compare-each", "sort.floor",
                  "prefix-key byte sort", TGoal::None, 0});
}

void AddEditRows(TBenchTable& table) {
    table.AddRow({"edit", "save after one edit, 1,000,000", "edit.save", "edit.save.floor",
                  "write+fsync+rename, written behind", TGoal::AtMost, 1.3});
    table.AddRow({"edit", "save after one edit, 1,000,000", "edit.save", "edit.save.sync",
                  "SaveToFile on the window's thread", TGoal::None, 0});
    table.AddRow({"edit", "save after one edit, 1,000,000", "edit.save", "edit.save.atomic",
                  "the same bytes through the atomic save", TGoal::None, 0});
    // The base of the row above is the measured side here, which splits the first ratio of the
    // group: 1.1 over the atomic save and 1.15 for that save over the floor make about 1.27 in
    // all. Medians of ratios multiply only roughly.
    table.AddRow({"edit", "the atomic save of those bytes", "edit.save.atomic", "edit.save.floor",
                  "write+fsync+rename, written behind", TGoal::None, 0});
    table.AddRow(
        {"edit", "longest pause of the window", "edit.save.pause", "", "-", TGoal::AtMost, 100});
    // The time of the whole save stands for a pause, since SaveToFile holds the window's thread
    // until it is done.
    table.AddRow({"edit", "pause of SaveToFile (peer)", "edit.save.sync", "", "-", TGoal::None, 0});
    // The keys must match those in BM_EditCommands.
    const std::pair<const char*, const char*> commands[] = {
        {"edit.cmd.new-note", "new note"},
        {"edit.cmd.new-folder", "new folder"},
        {"edit.cmd.type", "a key typed into a note"},
        {"edit.cmd.delete-note", "delete a note"},
        {"edit.cmd.undo-delete-first", "undo deleting the first note"},
        {"edit.cmd.move-note", "move a note"},
        {"edit.cmd.duplicate-note", "duplicate a note"},
        {"edit.cmd.note-to-folder", "note to folder"},
        {"edit.cmd.delete-folder", "delete the folder"},
        {"edit.cmd.duplicate-folder", "duplicate the folder"},
        {"edit.cmd.move-folder", "move the folder"},
    };
    // Gives labels such as "move a note, 100,000 + view"; the view counts because the timed part
    // includes its refresh. The goal is 50 ms for each command.
    for (const auto& [key, what] : commands) {
        table.AddRow(
            {"edit", std::string(what) + ", 100,000 + view", key, "", "-", TGoal::AtMost, 50});
    }
}

void AddMemoryRows(TBenchTable& table) {
    table.AddRow({"memory", "resident bytes per note", "mem.store", "mem.file",
                  "the note in the file", TGoal::AtMost, 1.2});
    // Written 1.0 / 3 because 1 / 3 is an integer division and would set the goal to 0.
    table.AddRow({"memory", "resident bytes per note", "mem.store", "mem.peer.items",
                  "QStandardItemModel peer", TGoal::AtMost, 1.0 / 3});
    table.AddRow({"memory", "resident bytes per note", "mem.store", "mem.peer.model",
                  "own-model peer", TGoal::None, 0});
    // With no base, the 16 is in the unit of the figure itself.
    table.AddRow(
        {"memory", "expand 1,000,000: peak extra", "mem.expand", "", "-", TGoal::AtMost, 16});
    table.AddRow({"memory", "expand 1,000,000: peak extra", "mem.expand", "mem.expand.peer.items",
                  "QStandardItemModel peer", TGoal::None, 0});
    table.AddRow({"memory", "expand 1,000,000: peak extra", "mem.expand", "mem.expand.peer.model",
                  "own-model peer", TGoal::None, 0});
}

void AddTreeViewRows(TBenchTable& table) {
    table.AddRow({"tree view", "expand 100,000 notes", "expand", "expand.floor",
                  "prefix-key byte sort+insert+paint", TGoal::AtMost, 1.5});
    // The goal asks for a tenth of the faster peer's time: 30 ms against 300 ms just reaches it.
    // The key is an alias that FileBestPeer sets only when both peers have figures.
    table.AddRow({"tree view", "expand 100,000 notes", "expand", "expand.peer.best", "best Qt peer",
                  TGoal::AtMost, 0.1});
    table.AddRow({"tree view", "expand, every note holds No.", "expand.numbered", "expand",
                  "ordinary notes", TGoal::AtMost, 1.3});
    table.AddRow({"tree view", "expand, every note starts No.", "expand.number-first", "expand",
                  "ordinary notes", TGoal::None, 0});
    table.AddRow({"tree view", "expand 1,000,000 notes", "expand.1M", "expand.1M.floor",
                  "prefix-key byte sort+insert+paint", TGoal::AtMost, 1.5});
    // Here the expand is the base, so the ratio is turned round: 12 means that the peer takes
    // twelve times as long.
    table.AddRow({"tree view", "peer: QStandardItemModel", "expand.peer.items", "expand",
                  "the expand", TGoal::None, 0});
    table.AddRow({"tree view", "peer: a model of its own", "expand.peer.model", "expand",
                  "the expand", TGoal::None, 0});
    table.AddRow({"tree view", "paint a page of fresh rows", "paint.fresh", "paint.drawtext",
                  "QPainter::drawText, same text", TGoal::AtMost, 1.5});
    table.AddRow({"tree view", "collapse 100,000 notes", "collapse", "expand", "the expand",
                  TGoal::None, 0});
    table.AddRow({"tree view", "scroll a page, 1,000,000", "scroll", "", "-", TGoal::None, 0});
}

void AddStartUpRows(TBenchTable& table) {
    table.AddRow({"window", "start-up, exec to paint", "startup", "startup.floor",
                  "empty start+read, " + FreshPages, TGoal::AtMost, 1.5});
    // This row and the next share a base, so the gap between them is roughly the window's own
    // part: 2.0 and 1.4 leave 0.6 of the reading time.
    table.AddRow({"window", "FormCreate, 100 files", "formcreate", "read.datafolder",
                  "reading the files, " + FreshPages, TGoal::AtMost, 2.5});
    table.AddRow({"window", "store part: LoadDirectory", "loaddirectory", "read.datafolder",
                  "reading the files, " + FreshPages, TGoal::None, 0});
}

}  // namespace

// A new group needs its call here, or its figures are measured without a row to show them.
void AddRows(TBenchTable& table) {
    AddStoreRows(table);
    AddEditRows(table);
    AddMemoryRows(table);
    AddTreeViewRows(table);
    AddStartUpRows(table);
}
