/*
 * Draws an etched line between toolbar buttons and swaps its fixed size when the toolbar turns.
 * The orientation decides both the size hint and the direction of the line.
 */
#include "Main/TToolbarSeparator.h"

#include <QPainter>

namespace {
constexpr int SeparatorWidth = 6;
constexpr int ButtonSize = 35;
}  // namespace

TToolbarSeparator::TToolbarSeparator(QWidget* parent) : QWidget(parent) {
    // Matches sizeHint for the initial horizontal orientation.
    setFixedSize(SeparatorWidth, ButtonSize);
}

QSize TToolbarSeparator::sizeHint() const {
    return orientation_ == Qt::Horizontal ? QSize(SeparatorWidth, ButtonSize)
                                          : QSize(ButtonSize, SeparatorWidth);
}

void TToolbarSeparator::SetOrientation(Qt::Orientation orientation) {
    if (orientation == orientation_) {
        return;
    }
    orientation_ = orientation;
    // sizeHint reads orientation_, so the new value must be stored first.
    setFixedSize(sizeHint());
    update();
}

void TToolbarSeparator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An etched line: a dark line with a light one beside it.
    if (orientation_ == Qt::Horizontal) {
        // With a width of 6, x is 2, so the dark and light lines fill the middle columns 2 and 3;
        // with a height of 35 they run from 3 to 31, leaving three pixels free at each end.
        const int x = width() / 2 - 1;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(x, 3, x, height() - 4);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(x + 1, 3, x + 1, height() - 4);
    } else {
        const int y = height() / 2 - 1;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(3, y, width() - 4, y);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(3, y + 1, width() - 4, y + 1);
    }
}
