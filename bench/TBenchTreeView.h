#pragma once

#include "VMTree/TVMTreeView.h"

/// A tree view set up as the main window sets up its first one (colours, font, rows 19 pixels
/// high, indentation 22, the program's pictures, the scroll bar always shown) that counts the
/// rows it paints, so that a benchmark can tell that its step really painted.
class TBenchTreeView : public TVMTreeView {
public:
    explicit TBenchTreeView(QWidget* parent);

    void DrawItem(int row, TRect rect, TOwnerDrawState state) override;

    /// The rows painted since the last call.
    int TakePainted();

private:
    int painted_ = 0;
};
