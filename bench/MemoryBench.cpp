#include "bench/MemoryBench.h"

#include <unistd.h>

#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringDecoder>

#include <cstdio>
#include <memory>
#include <string>

#include "VM/TVMFolder.h"
#include "VM/TVestamoorFile.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"

namespace {

double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Runs this program again as `--memory SIDE FILE` and returns the number it prints, or -1.
double InFreshProcess(const std::string& side, const std::string& path) {
    const std::string command =
        "/proc/" + std::to_string(::getpid()) + "/exe --memory " + side + " '" + path + "'";
    FILE* child = ::popen(command.c_str(), "r");
    double value = -1;
    if (child != nullptr) {
        if (std::fscanf(child, "%lf", &value) != 1) {
            value = -1;
        }
        ::pclose(child);
    }
    return value;
}

void AddItems(const TVMFolder& folder, QStandardItem& into, QStringDecoder& decode) {
    for (int i = 0; i < folder.FolderCount(); ++i) {
        const TVMFolder* sub = folder.Folders(i);
        auto* item = new QStandardItem(decode(QByteArrayView(sub->Text())));
        into.appendRow(item);
        AddItems(*sub, *item, decode);
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        into.appendRow(new QStandardItem(decode(QByteArrayView(folder.Notes(i)->Text()))));
    }
}

}  // namespace

int MemoryChildMain(const std::string& side, const std::string& path, int notes) {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    double before = ResidentBytes();
    file->Open(path);
    if (side == "peer") {
        before = ResidentBytes();
        QStringDecoder decode("windows-1251");
        QStandardItemModel model;
        AddItems(*file, *model.invisibleRootItem(), decode);
        std::printf("%.3f\n", (ResidentBytes() - before) / notes);
        return 0;
    }
    std::printf("%.3f\n", (ResidentBytes() - before) / notes);
    return 0;
}

void MeasureMemory(TBenchTable& table) {
    const TStoreFileFacts& store = BenchInputs().BigStore;
    const double notes = store.Notes;
    table.SetFigure("mem.store", InFreshProcess("store", store.Path), "B/note");
    table.SetFigure("mem.file", static_cast<double>(store.NoteBytes) / notes, "B/note");
    table.SetFigure("mem.peer", InFreshProcess("peer", store.Path), "B/item");
}
