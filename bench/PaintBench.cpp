// Painting a page of rows that were never painted before, in a view whose store holds the
// million notes of the big store file with every one of its 1,000 folders expanded, against
// Qt drawing the same titles and counts in the same font with QPainter::drawText; and a page
// of scrolling there: Page Down and the paint that follows.

#include <QApplication>
#include <QKeyEvent>

#include <memory>
#include <stdexcept>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTreeWindow.h"
#include "bench/TDrawTextPage.h"
#include "bench/TExpandFixture.h"
#include "bench/TInterleavedRun.h"
#include "toolkit/AnsiText.h"

namespace {

constexpr int PageRows = 30;
// The row painter's layout: an icon 4 pixels in at the root's level, each level 22 pixels
// further (as the bench's views are set up), the title 20 pixels after the icon.
constexpr int IconLeft = 4;
constexpr int TitleOffset = 20;

class TBigTree {
public:
    TBigTree() : root_(std::make_unique<TVestamoor>()) {
        root_->NewFile()->Open(BenchInputs().BigStore.Path);
        window_ = std::make_unique<TBenchTreeWindow>();
        View().SetStore(root_.get());
        ExpandAll();
        View().ResetRows(View().Count(), 0, 0);
        View().setFocus();
        ProcessPendingEvents();
        View().TakePainted();
        if (View().Count() < 1'000'000) {
            throw std::runtime_error("the view does not have a million rows");
        }
    }

    ~TBigTree() {
        window_.reset();
        root_.reset();
    }

    TBenchTreeView& View() { return window_->View(); }

    /// The top row of a page that no side has shown or drawn yet.
    int FreshPage() {
        const int rows = View().height() / View().ItemHeight();
        nextTop_ += rows;
        if (nextTop_ + rows >= View().Count()) {
            throw std::runtime_error("no page left that was never painted");
        }
        return nextTop_;
    }

    /// Sends one key press to the view, as the user's keyboard does.
    void Press(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&View(), &press);
    }

private:
    // Each folder is expanded once; the sub-folders it shows come later in the walk.
    void ExpandAll() {
        View().BeginUpdate();
        for (int row = 1; row < View().Count(); ++row) {
            if (dynamic_cast<TVMFolder*>(View().ItemAt(row)) != nullptr &&
                !View().IsExpanded(row)) {
                View().Expand(row);
            }
        }
        View().EndUpdate();
    }

    std::unique_ptr<TVestamoor> root_;
    std::unique_ptr<TBenchTreeWindow> window_;
    // The pages of the paint bench start far below the ones the scroll bench goes through.
    int nextTop_ = 200'000;
};

// The widget that draws a page with QPainter::drawText alone, on a window of its own.
class TDrawTextWindow {
public:
    explicit TDrawTextWindow(TBenchTreeView& view)
        : page_(new TDrawTextPage(view.Font().ToQFont(), view.ItemHeight(), &window_)) {
        window_.resize(TBenchTreeWindow::Width, TBenchTreeWindow::Height);
        page_->setGeometry(0, 0, TBenchTreeWindow::Width, TBenchTreeWindow::Height);
        ShowExposed(window_);
    }

    TDrawTextPage& Page() { return *page_; }

private:
    QWidget window_;
    TDrawTextPage* page_;
};

// The titles and counts of the page whose top row is `top`, where the view would draw them.
std::vector<TDrawTextPage::TLine> LinesOf(TBenchTreeView& view, int top) {
    std::vector<TDrawTextPage::TLine> lines;
    const int rows = view.height() / view.ItemHeight() + 1;
    for (int row = top; row < top + rows && row < view.Count(); ++row) {
        TVMNote* item = view.ItemAt(row);
        const auto* folder = dynamic_cast<const TVMFolder*>(item);
        TDrawTextPage::TLine line;
        // The row painter draws a title between two spaces.
        line.Title = QLatin1Char(' ') + AnsiToQString(item->Title()) + QLatin1Char(' ');
        line.Bold = folder != nullptr;
        line.Count = folder != nullptr ? QString::number(folder->TotalCount()) : QString();
        line.Left = IconLeft + item->Level() * view.LevelMargin() + TitleOffset;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The rows alone: the scroll bar, which moved with the top row, is painted before.
double PaintFreshPage(TBigTree& tree) {
    TBenchTreeView& view = tree.View();
    view.viewport()->setUpdatesEnabled(false);
    view.SetTopIndex(tree.FreshPage());
    ProcessPendingEvents();
    view.viewport()->setUpdatesEnabled(true);
    view.TakePainted();
    const double took = Milliseconds([&] { view.viewport()->repaint(); });
    ExpectPainted(view, PageRows);
    ProcessPendingEvents();
    view.TakePainted();
    return took;
}

double DrawFreshPage(TBigTree& tree, TDrawTextWindow& window) {
    window.Page().SetLines(LinesOf(tree.View(), tree.FreshPage()));
    return Milliseconds([&] { window.Page().repaint(); });
}

double ScrollPage(TBigTree& tree) {
    TBenchTreeView& view = tree.View();
    const double took = Milliseconds([&] {
        tree.Press(Qt::Key_PageDown);
        view.viewport()->repaint();
    });
    ExpectPainted(view, PageRows);
    ProcessPendingEvents();
    view.TakePainted();
    return took;
}

void BM_PaintPage(benchmark::State& state) {
    RunInterleaved(state, 25, [](TInterleavedRun& run) {
        TBigTree& tree = GuiFixture<TBigTree>();
        auto window = std::make_shared<TDrawTextWindow>(tree.View());
        run.Add("paint.fresh", [&tree] { return PaintFreshPage(tree); });
        run.Add("paint.drawtext", [&tree, window] { return DrawFreshPage(tree, *window); });
        run.Add("scroll", [&tree] { return ScrollPage(tree); });
    });
    ReleaseGuiFixture<TBigTree>();
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_PaintPage);
