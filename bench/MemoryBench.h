#pragma once

#include <string>

class TBenchTable;

/// The store's memory: the resident bytes per note of the opened store of one
/// million notes, the bytes a note takes in the file, and the resident bytes per item of a
/// `QStandardItemModel` holding the same texts in the same tree. Each side is measured in a
/// fresh process of its own (this program run as `--memory SIDE FILE`), so that neither finds
/// memory that an earlier step freed.
void MeasureMemory(TBenchTable& table);

/// The main of such a process: opens the store file, for the side "peer" also builds the
/// model, and prints the resident bytes that this took per note, for `notes` notes.
int MemoryChildMain(const std::string& side, const std::string& path, int notes);
