#pragma once

#include <QWidget>

#include "bench/TBenchTreeView.h"

/// A window of its own, filled by one TBenchTreeView of 400 x 600 pixels, shown and exposed
/// when it is made, so that every repaint of the view really paints its rows.
class TBenchTreeWindow {
public:
    /// The size of every view the benchmarks paint, theirs and the peer's.
    static constexpr int Width = 400;
    static constexpr int Height = 600;

    TBenchTreeWindow();

    TBenchTreeView& View() { return *view_; }

private:
    QWidget window_;
    TBenchTreeView* view_;
};
