#pragma once

#include <string>

class TBenchTable;

/// The memory rows: the resident bytes per note of the opened store of one million notes, of the
/// parse floor's tree of the same file, and the bytes a note takes in the file; the resident bytes
/// per note of the two peers, each holding the million notes of one folder; and the peak of the
/// resident bytes that an expand of that folder adds per row, in the program and in each peer. Each
/// is measured in a fresh process of its own (this program run as `--memory SIDE`), so that none
/// finds memory that an earlier step freed, and every peak is the process's own high-water mark,
/// reset just before the step. The benchmark BM_Memory files them into the table. The main of such
/// a process; prints the figure of `side` for the fixtures in `fixtures`.
int MemoryChildMain(int argc, char** argv, const std::string& side, const std::string& fixtures);
