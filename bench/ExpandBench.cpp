// The tree view's expand and collapse, on the view's own side: expanding a folder of
// 100,000 notes in a view of 400 x 600 pixels until its first paint, against the floor
// (sorting the same pointers by their bytes, inserting them into a row list and painting the
// same view once), and collapsing the folder again.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVestamoor.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/BenchRegister.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTreeWindow.h"

namespace {

constexpr int Notes = 100'000;
// The folder is the root's only ordinary folder, so it stands on the row below the root's.
constexpr int FolderRow = 1;
// The rows a paint must have painted at least: a client area 600 pixels high shows 31 rows of
// 19 pixels; a collapsed store shows its six rows.
constexpr int PageRows = 30;
constexpr int CollapsedRows = 6;

// A store root with one folder of 100,000 notes, shown in a view of 400 x 600 pixels on a
// window of its own, with the folder's row selected as the user leaves it before a choice.
class TExpandFixture {
public:
    TExpandFixture() : root_(std::make_unique<TVestamoor>()), folder_(root_->NewFolder()) {
        folder_->SetText("Notes");
        const std::vector<std::string> texts = NoteTexts(Notes, 77);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            TVMNote* note = folder_->NewNote();
            note->SetText(texts[i]);
            // Stamps in no relation to the texts: sorting by stamp scrambles the order.
            note->SetStamp(36000.0 + static_cast<double>((i * 7919) % texts.size()));
        }
        window_ = std::make_unique<TBenchTreeWindow>();
        view_ = &window_->View();
        view_->SetStore(root_.get());
        if (view_->ItemAt(FolderRow) != folder_) {
            throw std::runtime_error("the folder is not on the row below the root");
        }
        view_->SetItemIndex(FolderRow);
        Settle();
    }

    ~TExpandFixture() {
        // The view goes before the store it shows.
        window_.reset();
        root_.reset();
    }

    TBenchTreeView& View() { return *view_; }
    TVMFolder& Folder() { return *folder_; }

    /// Orders the notes by their stamps, so that the next sort by text starts from an order
    /// that has nothing to do with the texts.
    void Scramble() { folder_->Sort(2); }

    void Collapse() {
        view_->Collapse(FolderRow);
        Settle();
    }

    void Expand() {
        if (!view_->IsExpanded(FolderRow)) {
            view_->Expand(FolderRow);
        }
        Settle();
    }

    /// Processes what the last step left behind and forgets the rows it painted.
    void Settle() {
        ProcessPendingEvents();
        view_->TakePainted();
    }

private:
    std::unique_ptr<TVestamoor> root_;
    TVMFolder* folder_;
    std::unique_ptr<TBenchTreeWindow> window_;
    TBenchTreeView* view_ = nullptr;
};

bool Painted(benchmark::State& state, TBenchTreeView& view, int rows) {
    if (view.TakePainted() < rows) {
        state.SkipWithError("the step did not paint the rows it shows");
        return false;
    }
    return true;
}

void BM_ExpandFolder(benchmark::State& state) {
    TExpandFixture& fixture = GuiFixture<TExpandFixture>();
    TBenchTreeView& view = fixture.View();
    fixture.Collapse();
    TBenchClock clock(state);
    for (auto _ : state) {
        fixture.Scramble();
        clock.Start();
        view.Expand(FolderRow);
        clock.Stop();
        if (!Painted(state, view, PageRows)) {
            break;
        }
        fixture.Collapse();
    }
}

void BM_CollapseFolder(benchmark::State& state) {
    TExpandFixture& fixture = GuiFixture<TExpandFixture>();
    TBenchTreeView& view = fixture.View();
    TBenchClock clock(state);
    for (auto _ : state) {
        fixture.Expand();
        clock.Start();
        view.Collapse(FolderRow);
        clock.Stop();
        if (!Painted(state, view, CollapsedRows)) {
            break;
        }
    }
    fixture.Collapse();
}

// The hardware's share of an expand: the same pointers, from the same scrambled order, sorted
// by plain byte comparison and inserted below the folder's row, and the view, which shows the
// expanded folder, painted once.
void BM_ExpandFloor(benchmark::State& state) {
    TExpandFixture& fixture = GuiFixture<TExpandFixture>();
    TBenchTreeView& view = fixture.View();
    fixture.Collapse();
    const std::vector<TVMNote*> collapsed = view.Rows();
    fixture.Expand();
    fixture.Scramble();
    std::vector<TVMNote*> scrambled;
    for (int i = 0; i < fixture.Folder().NoteCount(); ++i) {
        scrambled.push_back(fixture.Folder().Notes(i));
    }
    TBenchClock clock(state);
    for (auto _ : state) {
        std::vector<TVMNote*> notes = scrambled;
        std::vector<TVMNote*> rows = collapsed;
        clock.Start();
        std::sort(notes.begin(), notes.end(),
                  [](const TVMNote* a, const TVMNote* b) { return a->Text() < b->Text(); });
        rows.insert(rows.begin() + FolderRow + 1, notes.begin(), notes.end());
        view.viewport()->repaint();
        clock.Stop();
        benchmark::DoNotOptimize(rows.data());
        if (!Painted(state, view, PageRows)) {
            break;
        }
    }
    fixture.Collapse();
}

}  // namespace

VESTAMOOR_BENCH(BM_ExpandFolder, 5);
VESTAMOOR_BENCH(BM_ExpandFloor, 5);
VESTAMOOR_BENCH(BM_CollapseFolder, 5);
