// The main window's part of the start-up (`FormCreate` with its data folder of 100 store files
// holding 1,000,000 notes) until the window has painted, and the store's part of it, against
// reading all those files into fresh pages of the size the store's heap uses.

#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Main/TMainForm.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMTree/TVMTreeView.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/StoreFixtures.h"
#include "bench/TFreshBuffer.h"
#include "bench/TInterleavedRun.h"
#include "toolkit/TErrorBox.h"
#include "toolkit/TInformationBox.h"

namespace {

// Notes whether the object it watches has been painted.
class TPaintSeen : public QObject {
public:
    bool Seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            seen_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// Takes the place of the message boxes while a benchmark runs: the window shows a box when its
// start-up fails, and a box would wait for a click that never comes. The first message is kept
// so that the benchmark can fail with it.
class TBoxCatcher {
public:
    TBoxCatcher()
        : previousError_(TErrorBox::SetHook(
              [this](const QString& message, const QString&) { Keep(message); })),
          previousInformation_(TInformationBox::SetHook(
              [this](const QString&, const QString& message) { Keep(message); })) {}
    ~TBoxCatcher() {
        TErrorBox::SetHook(previousError_);
        TInformationBox::SetHook(previousInformation_);
    }
    TBoxCatcher(const TBoxCatcher&) = delete;
    TBoxCatcher& operator=(const TBoxCatcher&) = delete;

    const std::string& Message() const { return message_; }

private:
    void Keep(const QString& message) {
        if (message_.empty()) {
            message_ = "a message box: " + message.toStdString();
        }
    }

    std::string message_;
    TErrorBox::THook previousError_;
    TInformationBox::THook previousInformation_;
};

// Processes events until `seen` has seen a paint; false when none comes within five seconds.
bool WaitForPaint(const TPaintSeen& seen) {
    QElapsedTimer waited;
    waited.start();
    while (!seen.Seen()) {
        if (waited.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

std::vector<std::string> DataFilePaths() {
    std::vector<std::string> paths;
    for (const TStoreFileFacts& file : BenchInputs().DataFiles) {
        paths.push_back(file.Path);
    }
    return paths;
}

double CreateForm(TBoxCatcher& boxes) {
    const std::string trashFile = DataDir + "/Trash.DAT";
    TPaintSeen painted;
    std::unique_ptr<TMainForm> form;
    bool shown = false;
    const double took = Milliseconds([&] {
        form = std::make_unique<TMainForm>(BenchInputs().DataFolder);
        form->Panel1->VMTreeView1->viewport()->installEventFilter(&painted);
        form->show();
        shown = WaitForPaint(painted);
    });
    // The window never releases its store root: it goes after the window. Releasing it
    // writes the trash with the sample notes, which the next start would read again.
    std::unique_ptr<TVestamoor> root(form->StoreRoot);
    form.reset();
    root.reset();
    std::filesystem::remove(trashFile);
    ProcessPendingEvents();
    ::malloc_trim(0);
    if (!boxes.Message().empty()) {
        throw std::runtime_error(boxes.Message());
    }
    if (!shown) {
        throw std::runtime_error("the window did not paint");
    }
    return took;
}

// The store's part of the start-up: the root with its trash and every file of the data
// folder.
double LoadDirectory() {
    DataDir = BenchInputs().Scratch;
    std::unique_ptr<TVestamoor> root;
    const double took = Milliseconds([&] {
        root = std::make_unique<TVestamoor>();
        root->LoadDirectory(BenchInputs().DataFolder);
    });
    root.reset();
    ::malloc_trim(0);
    return took;
}

double ReadDataFolder() {
    std::unique_ptr<TFreshBuffer> buffer;
    const std::vector<std::string> paths = DataFilePaths();
    return Milliseconds([&] { buffer = ReadIntoFreshPages(paths); });
}

void BM_FormCreate(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        auto boxes = std::make_shared<TBoxCatcher>();
        run.Add("formcreate", [boxes] { return CreateForm(*boxes); });
        run.Add("read.datafolder", ReadDataFolder);
        run.Add("loaddirectory", LoadDirectory);
    });
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_FormCreate);
