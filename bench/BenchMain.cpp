// The bench's main: makes the fixtures in the folder given as the first argument, runs every
// benchmark and prints one table of figures and ratios, with the machine's load before and
// after.

#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "VM/TVestamoorFile.h"
#include "bench/BenchGui.h"
#include "bench/BenchRows.h"
#include "bench/ExpandBench.h"
#include "bench/MemoryBench.h"
#include "bench/MetafileBench.h"
#include "bench/SearchBench.h"
#include "bench/StoreBench.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TDataStreamPeer.h"
#include "bench/TSqlitePeer.h"
#include "bench/TTableReporter.h"
#include "bench/VmfBench.h"

// Made at the first call, so every file gets the same object whatever the order of static
// initialisation. MakeFixtures fills it, and the benchmarks read it after that. The child modes
// return from main before MakeFixtures runs, which is why FirstExpandChildMain is handed the
// fixture folder as an argument.
TBenchInputs& BenchInputs() {
    static TBenchInputs inputs;
    return inputs;
}

// Shared by main, which adds the rows and prints, and by the benchmarks, which add to it while
// they run: FileBestPeer files an alias and a note.
TBenchTable& BenchTable() {
    static TBenchTable table;
    return table;
}

namespace {

// The offscreen platform says that it cannot resize or raise the windows of toolbars and tool
// windows each time the main window is made; those lines would bury the bench's own progress.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only texts with this prefix are dropped. The handler replaces Qt's own output, so a message
    // not printed below would be lost.
    if (text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// "load 3.10 2.95 2.80 on 15 processors": the load averages of the last 1, 5 and 15 minutes.
std::string MachineLoad() {
    // The fields are read as text, which keeps both decimals ("3.10" stays "3.10"). If the file
    // cannot be read the strings stay empty, and the line still gives the processors.
    std::ifstream loadavg("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    loadavg >> one >> five >> fifteen;
    return "load " + one + " " + five + " " + fifteen + " on " +
           std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)) + " processors";
}

// Missing parents are made too and existing folders are no error, so a second run in the same
// fixture folder passes.
void MakeHome(const std::string& home) {
    std::filesystem::create_directories(home + "/D3_Out/VMFDATA");
}

// Sets the paths first, then writes the files, since later steps read earlier results: the peers'
// files are made from the big store. With "/tmp/b" the scratch folder is "/tmp/b/scratch" and the
// full home "/tmp/b/home-full".
void MakeFixtures(const std::string& folder) {
    TBenchInputs& inputs = BenchInputs();
    inputs.Fixtures = folder;
    inputs.Scratch = folder + "/scratch";
    inputs.FullHome = folder + "/home-full";
    inputs.EmptyHome = folder + "/home-empty";
    // The program's data folder is the one below its home.
    inputs.DataFolder = DataFolderOf(folder);
    // Makes the fixture folder itself as well if it is missing.
    std::filesystem::create_directories(inputs.Scratch);
    ::mkdir((inputs.Scratch + "/runtime").c_str(), 0700);
    MakeHome(inputs.FullHome);
    MakeHome(inputs.EmptyHome);
    // Every store root of the run reads and writes its trash here, never at "/Trash.DAT".
    DataDir = inputs.Scratch;
    std::fprintf(stderr, "bench: writing the store of 1,000,000 notes in 1,000 folders\n");
    // The facts returned are kept for later: Path is opened for the peers below, and the counts
    // and size go into the table's notes.
    inputs.BigStore = WriteStoreFile(folder + "/Million.VMF", 1'000'000, 1000, 1);
    std::fprintf(stderr, "bench: writing the big store as the peers keep it\n");
    inputs.PeerSqlite = folder + "/Million.sqlite";
    inputs.PeerDataStream = folder + "/Million.qds";
    {
        // Both peers are written from this one opened tree, so they hold the same notes as the
        // store file. The block ends the tree's life before the next fixtures are written, so its
        // million notes do not stay in memory.
        TVestamoorFile big(nullptr);
        big.Open(inputs.BigStore.Path);
        TSqlitePeer::Write(big, inputs.PeerSqlite);
        TDataStreamPeer::Write(big, inputs.PeerDataStream);
    }
    std::fprintf(stderr, "bench: writing the folder of 1,000,000 notes\n");
    inputs.BigFolder = WriteFolderFile(folder + "/Folder.VMF", 1'000'000, 2);
    // ReadFolderPath derives the path from the fixture folder alone, so the fresh process of the
    // first expand finds this file without BenchInputs.
    inputs.ReadFolder = WriteFolderFile(ReadFolderPath(folder), 100'000, 77);
    std::fprintf(stderr, "bench: writing the data folder of 100 files\n");
    inputs.DataFiles = WriteDataFolder(inputs.DataFolder, 100, 1'000'000);
}

// Has to run after the benchmarks, because it takes the machine's second load figure itself, and
// before the table is printed.
void AddNotes(TBenchTable& table, const std::string& loadBefore) {
    const TStoreFileFacts& store = BenchInputs().BigStore;
    // The share comes from a sample of 100,000 texts, asked for with the same count and seed as
    // the ordinary folder in ExpandBench.cpp.
    const double share = ShareWithSpelledBytes(NoteTexts(100'000, 77));
    table.AddNote("Machine: " + loadBefore + " before the run, " + MachineLoad() + " after it.");
    // Adding 0.5 before the cast rounds to the nearest percent: a share of 0.236 gives 24.1,
    // printed as 24, and 0.234 gives 23.9, printed as 23.
    table.AddNote("Store file: " + std::to_string(store.Notes) + " notes, " +
                  std::to_string(store.Folders) + " folders, " + std::to_string(store.FileBytes) +
                  " bytes. Notes of 20 to 140 bytes with every byte of the code page that a "
                  "Russian user types; " +
                  std::to_string(static_cast<int>(share * 100 + 0.5)) +
                  "% of them hold \"No.\" (the numero sign), an ellipsis or a trade mark.");
    table.AddNote(
        "Figures are medians [middle half] of the rounds of one interleaved run, in which every "
        "side of a ratio runs once per round, A B A B ...; a ratio is the median of the ratios "
        "of the rounds. Memory is measured once, each figure in a fresh process.");
    table.AddNote(
        "Parse floor: the fastest reader the store format's rules allow, on one thread: 64 KiB "
        "reads taken field by field, counts, stamps and lengths checked, every note a 32-byte "
        "object and its text a block of its own from a bump arena of 2 MiB pages advised for "
        "huge pages; it builds the tree the store builds (checked in tests/bench). The plain "
        "read floors read the bytes alone into fresh pages of the same size. Files not cached: "
        "both sides' files dropped from the page cache (posix_fadvise DONTNEED, checked with "
        "mincore) before each of their rounds.");
    // Explains the "written behind" and "one write" that the save rows name as their floors.
    table.AddNote(
        "Save and its floors each create a new file, write it, fsync it, rename it into place "
        "and fsync the folder. The write floor encodes the parse floor's tree into the same "
        "bytes through a 256 KiB buffer and, like the save, hands each 4 MiB to the disk as "
        "soon as it is written; the other floors write the file's bytes alone.");
    table.AddNote(
        "Peers of Open, loading the big store's tree into items of their own (a new per item, "
        "texts in QByteArrays): SQLite, one table read with one SELECT, memory-mapped; a "
        "QDataStream file read through a QFile. Each load, and the Open it is held against, "
        "runs in a fresh process of its own.");
    table.AddNote("Sorting uses the Russian collation (QLocale ru_RU), as the program's users do.");
    table.AddNote(
        "Views are 400 x 600 pixels with rows 19 pixels high, painted on the offscreen platform; "
        "every timed step ends once the rows it shows are painted. Peers: a QStandardItemModel "
        "and a model of its own, each sorting with QCollatorSortKeys made once per expand, no "
        "proxy, in a QTreeView with uniform row heights. Fresh rows: pages of the million rows "
        "of the big store, all expanded, that were never painted. Scrolling: Page Down there.");
    // The 100 files and 100,000 notes are plain text here. They repeat the numbers in
    // MakeFixtures, so a change there needs one here too.
    table.AddNote(
        "Start-up: the program built here, started with a home whose data folder holds the 100 "
        "files, until its tree view has painted; its floor starts it with an empty data folder "
        "and reads the files with the parse floor in a fresh process. FormCreate: the window "
        "made and shown until its first tree view has painted; its floor makes it with an "
        "empty data folder and reads the files with the parse floor. First expand: the folder "
        "of 100,000 notes expanded once in a fresh process, against the same expand in this "
        "one, each read from a store file of 100,000 notes.");
}

}  // namespace

// The child modes come first and return before any fixture is written: a benchmark starts such a
// process for a single figure and passes it the folder that the parent has already filled.
int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--memory") {
        return MemoryChildMain(argc, argv, argv[2], argv[3]);
    }
    if (argc >= 4 && std::string(argv[1]) == "--time") {
        return TimedChildMain(argv[2], argv[3]);
    }
    if (argc >= 3 && std::string(argv[1]) == "--first-expand") {
        // Must be set before FirstExpandChildMain makes its QApplication, which picks the
        // platform. Unlike the full run below, this mode overrides a platform already set.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return FirstExpandChildMain(argc, argv, argv[2]);
    }
    // Taken before the fixtures are written, so that the bench's own work does not count as the
    // machine's load.
    const std::string loadBefore = MachineLoad();
    // Removes the options it knows from argc and argv. After "bench --benchmark_filter=Expand
    // /tmp/b" argv[1] is "/tmp/b", so the folder must not be looked up before this call.
    benchmark::Initialize(&argc, argv);
    // The tree views and the window paint on the offscreen platform unless told otherwise, so
    // that the figures do not depend on a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Installed before the application object, so that messages from the platform's start pass
    // through it too.
    qInstallMessageHandler(DropPlatformNotices);
    QApplication app(argc, argv);
    // Checked only now, when the options of the benchmark library and of Qt are gone from the
    // count. The exit code 2 tells wrong usage from the 1 of a failed benchmark.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FIXTURE_FOLDER [benchmark options]\n", argv[0]);
        return 2;
    }
    std::fprintf(stderr, "bench: %s\n", loadBefore.c_str());
    // The program speaks Russian; its users sort in the Russian collation.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    MakeFixtures(argv[1]);

    // Rows name their figures by key, so they can be added before anything is measured.
    TBenchTable& table = BenchTable();
    AddRows(table);
    AddVmfRows(table);
    AddSearchRows(table);
    AddMetafileRows(table);
    TTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The fixtures sit in static slots, which would be destroyed after main returns and so after
    // `app`. Widgets must not outlive the QApplication, hence the release here.
    ReleaseGuiFixtures();

    AddNotes(table, loadBefore);
    table.Print(std::cout);
    return reporter.Failed() ? 1 : 0;
}
