// Measures what a long note costs the real window: a data folder of one store file whose folder
// holds one note of the text asked for, the window on it, and one user step on it, each run in
// a process of its own. For every step it prints the wall time until the step is done, the
// longest time the event loop did not turn meanwhile (what the user sees as a freeze) and how
// far the resident memory rose above where it stood before the step; "load" is the store's own
// read of the file, without the window, the floor that the others are compared with.
//
//     vestamoor_long_text_probe FOLDER KIND MEBIBYTES STEP
//
// KIND: nul (NUL bytes, no line break: the whole text is the title), letters (the same with
// letters and spaces), lines (lines of 48 characters and CR LF). STEP: load, expand (a click on the
// folder: the note's row is painted), note (the note is selected: the editor shows it), box (the
// item's text box shows the note). Run it under xvfb-run for the real window on X.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "Main/TMainForm.h"
#include "VM/VM.h"
#include "VMTree/VMTree.h"
#include "bench/TLoopGapWatch.h"
#include "platform/FileSystem.h"

namespace {

std::string Text(const std::string& kind, std::size_t size) {
    if (kind == "nul") {
        return std::string(size, '\0');
    }
    const std::string unit =
        kind == "lines" ? std::string("A line of a long note: 48 characters and CR LF..\r\n")
                        : std::string("Vestamoor stores notes in folders of a tree. ");
    std::string text;
    text.reserve(size + unit.size());
    while (text.size() < size) {
        text += unit;
    }
    text.resize(size);
    return text;
}

long long ResidentKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atoll(line.c_str() + std::char_traits<char>::length(field));
        }
    }
    return 0;
}

// Makes the peak of the resident size start again from the present size.
void ResetPeak() {
    const int handle = ::open("/proc/self/clear_refs", O_WRONLY);
    if (handle >= 0) {
        static_cast<void>(::write(handle, "5", 1));
        ::close(handle);
    }
}

// Runs `step` from the event loop and turns the loop until `done` holds, watching how long the
// loop goes without a turn.
void Measure(const char* name, const std::function<void()>& step,
             const std::function<bool()>& done) {
    TLoopGapWatch watch(0);
    ResetPeak();
    const long long before = ResidentKiB("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    watch.Start();
    QTimer::singleShot(0, step);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const qint64 total = clock.elapsed();
    const double longestGap = watch.Stop();
    const long long peak = ResidentKiB("VmHWM:");
    std::printf("%s: %lld ms, longest freeze %lld ms, memory +%lld MB\n", name,
                static_cast<long long>(total), static_cast<long long>(longestGap),
                (peak - before) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER nul|letters|lines MEBIBYTES load|expand|note|box\n",
                     argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string kind = argv[2];
    const std::size_t size = std::strtoull(argv[3], nullptr, 10) << 20;
    const std::string step = argv[4];
    const std::string data = folder + "/VMFDATA";
    DataDir = folder;
    {
        // The file is written once for each kind and size and kept for the runs that follow.
        const std::string file = data + "/Long.VMF";
        if (!FileExists(file)) {
            ::mkdir(data.c_str(), 0755);
            TVestamoorFile store(nullptr);
            store.SetText("Long");
            store.NewNote()->SetText(Text(kind, size));
            store.SaveToFile(file);
        }
    }
    QApplication app(argc, argv);
    if (step == "load") {
        bool loaded = false;
        Measure(
            "load",
            [&] {
                TVestamoorFile store(nullptr);
                store.Open(data + "/Long.VMF");
                loaded = true;
            },
            [&] { return loaded; });
        return 0;
    }
    TMainForm form(data);
    form.show();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    TVMTreeView* view = form.Panel1->VMTreeView1;
    int folderRow = -1;
    for (int row = 0; row < view->Count(); ++row) {
        if (view->ItemAt(row)->Title() == "Long") {
            folderRow = row;
        }
    }
    if (folderRow < 0) {
        std::fprintf(stderr, "the store file was not read\n");
        return 1;
    }
    // The steps before the one measured are done unmeasured.
    const auto expand = [&] {
        view->SetItemIndex(folderRow);
        form.VMTreeView1Click(view);
        view->Expand(folderRow);
        form.VMTreeView1Choice(view, folderRow);
        view->viewport()->repaint();
    };
    const TVMNote* note = dynamic_cast<TVMFolder*>(view->ItemAt(folderRow))->Notes(0);
    const qsizetype shownLength =
        QString::fromStdString(std::string(note->Text())).replace("\r\n", "\n").size();
    bool expanded = false;
    if (step == "expand") {
        Measure(
            "expand",
            [&] {
                expand();
                expanded = true;
            },
            [&] { return expanded; });
        return 0;
    }
    expand();
    if (step == "note") {
        Measure(
            "note",
            [&] {
                view->SetItemIndex(folderRow + 1);
                form.VMTreeView1Click(view);
                form.pnDataView->Memo1->repaint();
            },
            [&] {
                return form.pnDataView->Memo1->document()->characterCount() - 1 >= shownLength;
            });
        return 0;
    }
    if (step == "box") {
        view->SetItemIndex(folderRow + 1);
        bool closed = false;
        // The box is modal: a timer in its own event loop closes it once it shows the whole
        // text.
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            const auto editors = box->findChildren<QPlainTextEdit*>();
            if (!editors.isEmpty() &&
                editors.front()->document()->characterCount() - 1 < shownLength) {
                return;
            }
            box->accept();
        });
        watch.start();
        Measure(
            "box",
            [&] {
                form.VMItemImageClick();
                closed = true;
            },
            [&] { return closed; });
        return 0;
    }
    std::fprintf(stderr, "no such step: %s\n", step.c_str());
    return 2;
}
