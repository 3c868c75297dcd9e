#include "bench/TDrawTextPage.h"

#include <QPainter>

namespace {

// Where the row painter puts a text: two pixels below the row's top, and a count eight pixels
// short of the right edge.
constexpr int kTextTop = 2;
constexpr int kCountGap = 8;

}  // namespace

TDrawTextPage::TDrawTextPage(const QFont& font, int rowHeight, QWidget* parent)
    : QWidget(parent), font_(font), bold_(font), rowHeight_(rowHeight) {
    bold_.setBold(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDrawTextPage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    int top = 0;
    for (const TLine& line : lines_) {
        const QRect row(line.left, top + kTextTop, width() - line.left, rowHeight_ - kTextTop);
        painter.setFont(line.bold ? bold_ : font_);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignTop, line.title);
        if (!line.count.isEmpty()) {
            painter.setFont(font_);
            painter.drawText(row.adjusted(0, 0, -kCountGap, 0), Qt::AlignRight | Qt::AlignTop,
                             line.count);
        }
        top += rowHeight_;
    }
}
