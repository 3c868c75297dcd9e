// The bench's main: makes the fixtures in the folder given as the first argument, measures
// the memory rows, runs every benchmark and prints one table of figures and ratios.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "VM/TVestamoorFile.h"
#include "bench/BenchGui.h"
#include "bench/BenchRows.h"
#include "bench/MemoryBench.h"
#include "bench/MetafileBench.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TTableReporter.h"
#include "bench/VmfBench.h"

TBenchInputs& BenchInputs() {
    static TBenchInputs inputs;
    return inputs;
}

namespace {

// The offscreen platform says that it cannot resize or raise the windows of toolbars and tool
// windows each time the main window is made; those lines would bury the bench's own progress.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void MakeFixtures(const std::string& folder) {
    TBenchInputs& inputs = BenchInputs();
    inputs.Scratch = folder + "/scratch";
    inputs.DataFolder = folder + "/VMFDATA";
    std::filesystem::create_directories(inputs.Scratch);
    // Every store root of the run reads and writes its trash here, never at "/Trash.DAT".
    DataDir = inputs.Scratch;
    std::fprintf(stderr, "bench: writing the store of 1,000,000 notes\n");
    inputs.BigStore = WriteStoreFile(folder + "/Million.VMF", 1'000'000, 1000, 1);
    std::fprintf(stderr, "bench: writing the data folder of 100 files\n");
    inputs.DataFiles = WriteDataFolder(inputs.DataFolder, 100, 1'000'000);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--memory") {
        return MemoryChildMain(argv[2], argv[3], 1'000'000);
    }
    benchmark::Initialize(&argc, argv);
    // The tree views and the window paint on the offscreen platform unless told otherwise, so
    // that the figures do not depend on a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(DropPlatformNotices);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FIXTURE_FOLDER [benchmark options]\n", argv[0]);
        return 2;
    }
    // The program speaks Russian; its users sort in the Russian collation.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    MakeFixtures(argv[1]);

    TBenchTable table;
    AddRows(table);
    AddVmfRows(table);
    AddMetafileRows(table);
    std::fprintf(stderr, "bench: measuring memory\n");
    MeasureMemory(table);
    MeasureVmf(table);
    MeasureMetafiles(table);
    TTableReporter reporter(table);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ReleaseGuiFixtures();

    const TStoreFileFacts& store = BenchInputs().BigStore;
    table.AddNote("Store file: " + std::to_string(store.Notes) + " notes, " +
                  std::to_string(store.Folders) + " folders, " + std::to_string(store.FileBytes) +
                  " bytes; figures are medians of repetitions.");
    table.AddNote(
        "Save and write both create a new file, write it, fsync it and rename it into "
        "place: the fsync is counted on both sides.");
    table.AddNote("Sorting uses the Russian collation (QLocale ru_RU), as the program's users do.");
    table.AddNote(
        "Views are 400 x 600 pixels with rows 19 pixels high, painted on the offscreen platform; "
        "every timed step ends once the rows it shows are painted.");
    table.AddNote(
        "Peer: a QStandardItemModel under a QSortFilterProxyModel (locale-aware, ignoring case) "
        "in a QTreeView with uniform row heights. Scrolling: Page Down in the 1,001,006 rows of "
        "the big store with all its folders expanded.");
    table.AddNote("FormCreate: the window made and shown until its first tree view has painted.");
    table.Print(std::cout);
    return reporter.Failed() ? 1 : 0;
}
