// The tree view's expand on the peer's side: what a Qt developer writes to show the
// same 100,000 notes: their texts, decoded from Windows-1251, as the children of one item of a
// QStandardItemModel, sorted locale-aware and ignoring case by a QSortFilterProxyModel, shown
// in a QTreeView of the same 400 x 600 pixels, expanded and painted once.

#include <QCollator>
#include <QEvent>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QTreeView>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/BenchRegister.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTreeWindow.h"

namespace {

constexpr int Notes = 100'000;

// Counts the paint events of the object it watches.
class TPaintCounter : public QObject {
public:
    int TakePaints() {
        const int paints = paints_;
        paints_ = 0;
        return paints;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int paints_ = 0;
};

class TPeerFixture {
public:
    TPeerFixture() {
        QStringDecoder decode("windows-1251");
        QList<QStandardItem*> children;
        children.reserve(Notes);
        for (const std::string& text : NoteTexts(Notes, 77)) {
            children.append(new QStandardItem(decode(QByteArrayView(text))));
        }
        auto* folder = new QStandardItem(QStringLiteral("Notes"));
        folder->appendRows(children);
        model_.appendRow(folder);
        window_ = std::make_unique<QWidget>();
        window_->resize(TBenchTreeWindow::Width, TBenchTreeWindow::Height);
        view_ = new QTreeView(window_.get());
        view_->setGeometry(0, 0, TBenchTreeWindow::Width, TBenchTreeWindow::Height);
        view_->setHeaderHidden(true);
        // Every row has the same height, so the view need not measure the rows it lays out.
        view_->setUniformRowHeights(true);
        view_->viewport()->installEventFilter(&paints_);
        ShowExposed(*window_);
    }

    ~TPeerFixture() {
        window_.reset();
        proxy_.reset();
    }

    QTreeView& View() { return *view_; }
    TPaintCounter& Paints() { return paints_; }

    /// A new sorting proxy over the model, sorted by its one column but with no child rows
    /// mapped yet: they are sorted when the view first asks for them.
    QSortFilterProxyModel& NewProxy() {
        view_->setModel(nullptr);
        proxy_ = std::make_unique<QSortFilterProxyModel>();
        proxy_->setSortLocaleAware(true);
        proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy_->setSourceModel(&model_);
        proxy_->sort(0);
        ProcessPendingEvents();
        paints_.TakePaints();
        return *proxy_;
    }

    /// Whether the first children that the view shows stand in the collator's order.
    bool ShowsSorted() const {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const QModelIndex folder = proxy_->index(0, 0);
        for (int row = 1; row < 100; ++row) {
            const QString before = proxy_->index(row - 1, 0, folder).data().toString();
            const QString after = proxy_->index(row, 0, folder).data().toString();
            if (collator.compare(before, after) > 0) {
                return false;
            }
        }
        return proxy_->rowCount(folder) == Notes;
    }

private:
    QStandardItemModel model_;
    std::unique_ptr<QSortFilterProxyModel> proxy_;
    std::unique_ptr<QWidget> window_;
    QTreeView* view_ = nullptr;
    TPaintCounter paints_;
};

void BM_ExpandPeer(benchmark::State& state) {
    TPeerFixture& fixture = GuiFixture<TPeerFixture>();
    QTreeView& view = fixture.View();
    TBenchClock clock(state);
    for (auto _ : state) {
        QSortFilterProxyModel& proxy = fixture.NewProxy();
        clock.Start();
        view.setModel(&proxy);
        view.expand(proxy.index(0, 0));
        view.viewport()->repaint();
        clock.Stop();
        if (fixture.Paints().TakePaints() == 0 || !view.isExpanded(proxy.index(0, 0)) ||
            !fixture.ShowsSorted()) {
            state.SkipWithError("the peer did not sort and paint the folder's rows");
            break;
        }
    }
}

}  // namespace

// The peer takes seconds per expand: three repetitions of one iteration each.
BENCHMARK(BM_ExpandPeer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
