#include "bench/TDrawTextPage.h"

#include <QPainter>

namespace {

// Where the row painter puts a text: two pixels below the row's top, and a count eight pixels
// short of the right edge.
constexpr int TextTop = 2;
constexpr int CountGap = 8;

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
        const QRect row(line.Left, top + TextTop, width() - line.Left, rowHeight_ - TextTop);
        painter.setFont(line.Bold ? bold_ : font_);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignTop, line.Title);
        if (!line.Count.isEmpty()) {
            painter.setFont(font_);
            painter.drawText(row.adjusted(0, 0, -CountGap, 0), Qt::AlignRight | Qt::AlignTop,
                             line.Count);
        }
        top += rowHeight_;
    }
}
