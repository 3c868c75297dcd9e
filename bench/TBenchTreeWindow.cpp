#include "bench/TBenchTreeWindow.h"

#include "bench/BenchGui.h"

TBenchTreeWindow::TBenchTreeWindow() : view_(new TBenchTreeView(&window_)) {
    window_.resize(kWidth, kHeight);
    view_->setGeometry(0, 0, kWidth, kHeight);
    ShowExposed(window_);
}
