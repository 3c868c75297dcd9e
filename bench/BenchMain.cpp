// The bench's main: makes the fixtures in the folder given as the first argument, measures
// the memory rows, runs every benchmark and prints one table of figures and ratios.

#include <benchmark/benchmark.h>

#include <QLocale>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/BenchRows.h"
#include "bench/MemoryBench.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TTableReporter.h"

TBenchInputs& BenchInputs() {
    static TBenchInputs inputs;
    return inputs;
}

namespace {

void MakeFixtures(const std::string& folder) {
    TBenchInputs& inputs = BenchInputs();
    inputs.scratch = folder + "/scratch";
    inputs.dataFolder = folder + "/VMFDATA";
    std::filesystem::create_directories(inputs.scratch);
    std::fprintf(stderr, "bench: writing the store of 1,000,000 notes\n");
    inputs.bigStore = WriteStoreFile(folder + "/Million.VMF", 1'000'000, 1000, 1);
    std::fprintf(stderr, "bench: writing the data folder of 100 files\n");
    inputs.dataFiles = WriteDataFolder(inputs.dataFolder, 100, 1'000'000);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--memory") {
        return MemoryChildMain(argv[2], argv[3], 1'000'000);
    }
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FIXTURE_FOLDER [benchmark options]\n", argv[0]);
        return 2;
    }
    // The program speaks Russian; its users sort in the Russian collation.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    MakeFixtures(argv[1]);

    TBenchTable table;
    AddRows(table);
    std::fprintf(stderr, "bench: measuring memory\n");
    MeasureMemory(table);
    TTableReporter reporter(table);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const TStoreFileFacts& store = BenchInputs().bigStore;
    table.AddNote("Store file: " + std::to_string(store.notes) + " notes, " +
                  std::to_string(store.folders) + " folders, " + std::to_string(store.fileBytes) +
                  " bytes; figures are medians of repetitions.");
    table.AddNote(
        "Save and write both create a new file, write it, fsync it and rename it into "
        "place: the fsync is counted on both sides.");
    table.AddNote("Sorting uses the Russian collation (QLocale ru_RU), as the program's users do.");
    table.Print(std::cout);
    return 0;
}
