// The tree view's scrolling: a page of scrolling, Page Down and the paint that follows,
// in a view whose store holds the million notes of the big store file with every one of its
// 1,000 folders expanded, so that the list has a million rows.

#include <QApplication>
#include <QKeyEvent>

#include <memory>

#include "VM/TVMFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/BenchRegister.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTreeWindow.h"

namespace {

constexpr int PageRows = 30;

class TScrollFixture {
public:
    TScrollFixture() : root_(std::make_unique<TVestamoor>()) {
        root_->NewFile()->Open(BenchInputs().BigStore.Path);
        window_ = std::make_unique<TBenchTreeWindow>();
        view_ = &window_->View();
        view_->SetStore(root_.get());
        ExpandAll();
        view_->ResetRows(view_->Count(), 0, 0);
        view_->setFocus();
        ProcessPendingEvents();
        view_->TakePainted();
    }

    ~TScrollFixture() {
        window_.reset();
        root_.reset();
    }

    TBenchTreeView& View() { return *view_; }

    /// Sends one key press to the view, as the user's keyboard does.
    void Press(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view_, &press);
    }

private:
    // Each folder is expanded once; the sub-folders it shows come later in the walk.
    void ExpandAll() {
        view_->BeginUpdate();
        for (int row = 1; row < view_->Count(); ++row) {
            if (dynamic_cast<TVMFolder*>(view_->ItemAt(row)) != nullptr &&
                !view_->IsExpanded(row)) {
                view_->Expand(row);
            }
        }
        view_->EndUpdate();
    }

    std::unique_ptr<TVestamoor> root_;
    std::unique_ptr<TBenchTreeWindow> window_;
    TBenchTreeView* view_ = nullptr;
};

void BM_ScrollPage(benchmark::State& state) {
    TScrollFixture& fixture = GuiFixture<TScrollFixture>();
    TBenchTreeView& view = fixture.View();
    if (view.Count() < 1'000'000) {
        state.SkipWithError("the view does not have a million rows");
        return;
    }
    TBenchClock clock(state);
    for (auto _ : state) {
        if (view.ItemIndex() > view.Count() - 2 * PageRows) {
            fixture.Press(Qt::Key_Home);
            ProcessPendingEvents();
            view.TakePainted();
        }
        clock.Start();
        fixture.Press(Qt::Key_PageDown);
        view.viewport()->repaint();
        clock.Stop();
        if (view.TakePainted() < PageRows) {
            state.SkipWithError("the page was not painted");
            break;
        }
        ProcessPendingEvents();
        view.TakePainted();
    }
}

}  // namespace

VESTAMOOR_BENCH(BM_ScrollPage, 5);
