// The main window's start-up (`FormCreate` with its data folder of 100 store files holding
// 1,000,000 notes) until the window has painted, against reading all those files.

#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <filesystem>
#include <memory>
#include <string>

#include "Main/TMainForm.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMTree/TVMTreeView.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/BenchRegister.h"
#include "bench/StoreFixtures.h"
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

void BM_FormCreate(benchmark::State& state) {
    TBoxCatcher boxes;
    const std::string trashFile = DataDir + "/Trash.DAT";
    TBenchClock clock(state);
    for (auto _ : state) {
        TPaintSeen painted;
        clock.Start();
        auto form = std::make_unique<TMainForm>(BenchInputs().DataFolder);
        form->VMTreeView1->viewport()->installEventFilter(&painted);
        form->show();
        const bool shown = WaitForPaint(painted);
        clock.Stop();
        // The window never releases its store root: it goes after the window. Releasing it
        // writes the trash with the sample notes, which the next start would read again.
        std::unique_ptr<TVestamoor> root(form->StoreRoot);
        form.reset();
        root.reset();
        std::filesystem::remove(trashFile);
        ProcessPendingEvents();
        ::malloc_trim(0);
        if (!boxes.Message().empty() || !shown) {
            state.SkipWithError(shown ? boxes.Message().c_str() : "the window did not paint");
            break;
        }
    }
}

}  // namespace

VESTAMOOR_BENCH(BM_FormCreate, 3);
