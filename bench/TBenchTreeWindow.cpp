/*
 * The window is sized and filled by its view before it is shown.
 */
#include "bench/TBenchTreeWindow.h"

#include "bench/BenchGui.h"

TBenchTreeWindow::TBenchTreeWindow() : view_(new TBenchTreeView(&window_)) {
    window_.resize(Width, Height);
    view_->setGeometry(0, 0, Width, Height);
    ShowExposed(window_);
}
