/*
 * Shows a model in a QTreeView and counts the paint events of its viewport through an event
 * filter. SetModel discards the paints of the first layout; after a measured step,
 * ExpectShowsSorted takes the count and checks the expansion and the order.
 */
#include "bench/TPeerTreeWindow.h"

#include <QCollator>
#include <QEvent>
#include <QTreeView>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "bench/BenchGui.h"
#include "bench/TBenchTreeWindow.h"

TPeerTreeWindow::TPeerTreeWindow() : view_(new QTreeView(&window_)) {
    window_.resize(TBenchTreeWindow::Width, TBenchTreeWindow::Height);
    view_->setGeometry(0, 0, TBenchTreeWindow::Width, TBenchTreeWindow::Height);
    view_->setHeaderHidden(true);
    // Every row has the same height, so the view need not measure the rows it lays out.
    view_->setUniformRowHeights(true);
    view_->viewport()->installEventFilter(this);
    ShowExposed(window_);
}

TPeerTreeWindow::~TPeerTreeWindow() {
    // The view goes with `window_`, after this body has run, so the filter is taken off while this
    // object is still whole.
    view_->viewport()->removeEventFilter(this);
}

void TPeerTreeWindow::SetModel(QAbstractItemModel* model) {
    view_->setModel(model);
    ProcessPendingEvents();
    TakePaints();
}

int TPeerTreeWindow::TakePaints() {
    const int paints = paints_;
    paints_ = 0;
    return paints;
}

void TPeerTreeWindow::ExpectShowsSorted(const QModelIndex& folder, int children,
                                        const std::function<QString(int)>& textAt,
                                        const QCollator& collator, const char* peer) {
    if (TakePaints() == 0 || !view_->isExpanded(folder)) {
        throw std::runtime_error(std::string(peer) + " did not paint the folder's rows");
    }
    // Compares neighbours among the first 100 rows, at most 99 pairs. Equal texts pass, and so
    // does a folder of one note or none.
    for (int row = 1; row < std::min(100, children); ++row) {
        if (collator.compare(textAt(row - 1), textAt(row)) > 0) {
            throw std::runtime_error(std::string(peer) + " did not sort the folder");
        }
    }
}

bool TPeerTreeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++paints_;
    }
    // The base class returns false, so the event still reaches the viewport.
    return QObject::eventFilter(watched, event);
}
