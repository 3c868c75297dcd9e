/*
 * Builds a store with one folder, from texts or from a file, and shows it in a window so that an
 * expand can be timed. Both constructors end in Show, which checks and selects the folder's row;
 * TimedExpand then collapses, scrambles, times the expand and checks how many rows were painted.
 */
#include "bench/TExpandFixture.h"

#include <stdexcept>

#include "VM/TVMFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"

namespace {

// A client area 600 pixels high shows 31 rows of 19 pixels.
constexpr int PageRows = 30;

}  // namespace

TExpandFixture::TExpandFixture(const std::vector<std::string>& texts)
    : root_(std::make_unique<TVestamoor>()), folder_(root_->NewFolder()) {
    folder_->SetText("Notes");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TVMNote* note = folder_->NewNote();
        note->SetText(texts[i]);
        // With 10 texts the stamps are 36000 plus 0, 9, 8, 7 and so on. As 7919 is prime, no two
        // are alike unless the number of texts is a multiple of it.
        note->SetStamp(36000.0 + static_cast<double>((i * 7919) % texts.size()));
    }
    Show();
}

TExpandFixture::TExpandFixture(const std::string& path) : root_(std::make_unique<TVestamoor>()) {
    TVestamoorFile* file = root_->NewFile();
    file->Open(path);
    folder_ = file;
    Show();
}

TExpandFixture::~TExpandFixture() {
    // The view goes before the store it shows.
    window_.reset();
    root_.reset();
}

void TExpandFixture::Show() {
    window_ = std::make_unique<TBenchTreeWindow>();
    View().SetStore(root_.get());
    // Collapse and Expand address the folder by row number, so another item here would be measured
    // in its place.
    if (View().ItemAt(FolderRow) != folder_) {
        throw std::runtime_error("the folder is not on the row below the root");
    }
    View().SetItemIndex(FolderRow);
    Settle();
}

void TExpandFixture::Scramble() {
    folder_->Sort(2);
}

std::vector<TVMNote*> TExpandFixture::ScrambledNotes() {
    Scramble();
    std::vector<TVMNote*> notes;
    notes.reserve(static_cast<std::size_t>(folder_->NoteCount()));
    for (int i = 0; i < folder_->NoteCount(); ++i) {
        notes.push_back(folder_->Notes(i));
    }
    return notes;
}

void TExpandFixture::Collapse() {
    View().Collapse(FolderRow);
    Settle();
}

void TExpandFixture::Expand() {
    if (!View().IsExpanded(FolderRow)) {
        View().Expand(FolderRow);
    }
    Settle();
}

double TExpandFixture::TimedExpand() {
    Collapse();
    Scramble();
    // Collapse ended in Settle, which reset the count of painted rows that ExpectPainted reads
    // once the clock has stopped.
    const double took = Milliseconds([this] { View().Expand(FolderRow); });
    ExpectPainted(View(), PageRows);
    Settle();
    return took;
}

void TExpandFixture::Settle() {
    // Pending events go first, since they may paint rows that TakePainted must then forget.
    ProcessPendingEvents();
    View().TakePainted();
}

void ExpectPainted(TBenchTreeView& view, int rows) {
    if (view.TakePainted() < rows) {
        throw std::runtime_error("the step did not paint the rows it shows");
    }
}
