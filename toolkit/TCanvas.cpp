#include "toolkit/TCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTextLayout>
#include <cmath>
#include <cstdlib>

#include "toolkit/EInvalidOperation.h"
#include "toolkit/ShownText.h"

namespace {

// The pixels of a thin horizontal or vertical line from `from` up to `to`, which it leaves out;
// empty when the two are the same point.
QRect StraightRun(TPoint from, TPoint to) {
    if (from.Y == to.Y) {
        const int left = from.X <= to.X ? from.X : to.X + 1;
        return QRect(left, from.Y, std::abs(to.X - from.X), 1);
    }
    const int top = from.Y <= to.Y ? from.Y : to.Y + 1;
    return QRect(from.X, top, 1, std::abs(to.Y - from.Y));
}

// Whether a laid-out line of `text` in `font` has the pixels and the width of the text drawn
// at its baseline. They agree for left-to-right text without control characters; a laid-out
// line puts the underline and the strike-out line elsewhere.
bool LaysOutAsDrawn(const QString& text, const QFont& font) {
    if (font.underline() || font.strikeOut()) {
        return false;
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Latin, Greek and Cyrillic letters, and the punctuation and signs of the code page.
        const bool plain = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x590) ||
                           (u >= 0x2010 && u < 0x2200) || u == ControlCharacterBox;
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QPaintDevice* device) : device_(device) {}

TCanvas::~TCanvas() = default;

void TCanvas::Attach(QPainter* painter) {
    attached_ = painter;
}

void TCanvas::SetDevice(QPaintDevice* device) {
    if (device_ != device) {
        Release();
        device_ = device;
    }
}

void TCanvas::Release() {
    own_.reset();
}

bool TCanvas::CanDraw() const {
    return attached_ != nullptr || device_ != nullptr;
}

QPainter& TCanvas::Painter() {
    if (attached_ != nullptr) {
        return *attached_;
    }
    if (device_ == nullptr) {
        throw EInvalidOperation("Canvas does not allow drawing");
    }
    if (!own_) {
        own_ = std::make_unique<QPainter>(device_);
    }
    return *own_;
}

TPoint TCanvas::PenPos() const {
    if (unmeasuredMetrics_) {
        penPos_.X += unmeasuredMetrics_->horizontalAdvance(ShownText(unmeasuredText_));
        unmeasuredMetrics_.reset();
        unmeasuredText_.clear();
    }
    return penPos_;
}

void TCanvas::MoveTo(int x, int y) {
    unmeasuredMetrics_.reset();
    penPos_ = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
    DrawPenLine(PenPos(), TPoint{x, y});
    penPos_ = TPoint{x, y};
}

void TCanvas::DrawPenLine(TPoint from, TPoint to) {
    QPainter& painter = Painter();
    const QColor color = ColorToQColor(pen_.Color());
    if (pen_.Width() > 1) {
        painter.setPen(QPen(color, pen_.Width(), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(from.X, from.Y, to.X, to.Y);
        return;
    }
    // A horizontal or vertical line, such as the two lines of every tree row, is one run of
    // pixels: filled in one step rather than point by point.
    if (from.X == to.X || from.Y == to.Y) {
        painter.fillRect(StraightRun(from, to), color);
        return;
    }
    // Walk the line as Bresenham does and stop before the end point, which a thin line leaves
    // out.
    QPolygon points;
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    int error = dx + dy;
    TPoint p = from;
    while (p != to) {
        points << QPoint(p.X, p.Y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.X += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.Y += sy;
        }
    }
    if (!points.isEmpty()) {
        painter.setPen(QPen(color, 1));
        painter.drawPoints(points);
    }
}

void TCanvas::FillRect(const TRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    Painter().fillRect(rect.ToQRect(), ColorToQColor(brush_.Color()));
}

void TCanvas::Rectangle(const TRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    QPainter& painter = Painter();
    if (brush_.Style() == bsSolid) {
        painter.fillRect(rect.ToQRect(), ColorToQColor(brush_.Color()));
    }
    const int w = std::max(1, pen_.Width());
    const QColor color = ColorToQColor(pen_.Color());
    const int width = rect.Width();
    const int height = rect.Height();
    painter.fillRect(QRect(rect.Left, rect.Top, width, std::min(w, height)), color);
    painter.fillRect(
        QRect(rect.Left, rect.Bottom - std::min(w, height), width, std::min(w, height)), color);
    painter.fillRect(QRect(rect.Left, rect.Top, std::min(w, width), height), color);
    painter.fillRect(QRect(rect.Right - std::min(w, width), rect.Top, std::min(w, width), height),
                     color);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    QPainter& painter = Painter();
    UseFont(painter);
    unmeasuredMetrics_.reset();
    penPos_ = TPoint{x, y};
    painter.setPen(ColorToQColor(font_.Color()));
    // Only what can reach the surface is measured and drawn; a text cut here is measured whole
    // only if its pen position is asked for.
    const qsizetype visible = VisibleLength(painter.font(), VisibleWidth(painter, x));
    const bool cut = text.size() > visible;
    const QString shown = ShownText(cut ? QStringView(text).left(visible) : QStringView(text));
    if (brush_.Style() != bsSolid || cut) {
        const QFontMetrics metrics = painter.fontMetrics();
        unmeasuredText_ = text;
        unmeasuredMetrics_ = metrics;
    }
    if (brush_.Style() != bsSolid) {
        painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), shown);
        return;
    }
    if (!shown.isEmpty()) {
        const int width = LaysOutAsDrawn(shown, painter.font())
                              ? DrawLaidOutOnBox(painter, x, y, shown)
                              : DrawOnBox(painter, x, y, shown);
        if (!cut) {
            penPos_.X += width;
        }
    }
}

int TCanvas::VisibleWidth(const QPainter& painter, int x) const {
    // The surface's right edge in the painter's own units. The device may count its size in
    // logical pixels or in its own, and a widget rendered into an image scaled up has its
    // painter scaled instead; the edge is taken as far out as any of these could put it, which
    // does no harm: it only bounds what is drawn. A clip is left out, since on a high-DPI device
    // its bounds come back scaled twice.
    const QPaintDevice* device = painter.device();
    const QTransform& transform = painter.combinedTransform();
    const qreal scale = std::max({qreal{1}, device->devicePixelRatioF(),
                                  std::hypot(transform.m11(), transform.m12()),
                                  std::hypot(transform.m21(), transform.m22())});
    const QRectF visible = transform.inverted().mapRect(
        QRectF(0, 0, device->width() * scale, device->height() * scale));
    return std::max(0, static_cast<int>(std::ceil(visible.right())) - x);
}

int TCanvas::DrawOnBox(QPainter& painter, int x, int y, const QString& text) const {
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    if (width > 0) {
        painter.fillRect(QRect(x, y, width, metrics.height()), ColorToQColor(brush_.Color()));
    }
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    return width;
}

// Measuring a text and then drawing it shapes it twice; a laid-out line gives its width and
// then draws the glyphs it has already placed, with the same pixels as the two steps.
int TCanvas::DrawLaidOutOnBox(QPainter& painter, int x, int y, const QString& text) const {
    QTextLayout layout(text, painter.font());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int width = qRound(line.horizontalAdvance());
    if (width > 0) {
        const QFontMetrics metrics = painter.fontMetrics();
        painter.fillRect(QRect(x, y, width, metrics.height()), ColorToQColor(brush_.Color()));
    }
    line.draw(&painter, QPointF(x, y));
    return width;
}

void TCanvas::UseFont(QPainter& painter) const {
    const QFont& font = font_.ToQFont();
    if (painter.font() != font) {
        painter.setFont(font);
    }
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(font_.ToQFont()).horizontalAdvance(ShownText(text));
}

int TCanvas::TextHeight(const QString& /*text*/) const {
    return QFontMetrics(font_.ToQFont()).height();
}

const QPaintDevice* TCanvas::Device() const {
    return attached_ != nullptr ? attached_->device() : device_;
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    QPainter& painter = Painter();
    const QPaintDevice* device = source.Device();
    if (device != nullptr && device->devType() == QInternal::Image) {
        painter.drawImage(dest.ToQRect(), *static_cast<const QImage*>(device),
                          sourceRect.ToQRect());
    } else if (device != nullptr && device->devType() == QInternal::Pixmap) {
        painter.drawPixmap(dest.ToQRect(), *static_cast<const QPixmap*>(device),
                           sourceRect.ToQRect());
    } else {
        throw EInvalidOperation("Canvas does not allow reading");
    }
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    QPolygon points;
    const auto dot = [&points](int x, int y) {
        if (((x + y) & 1) == 0) {
            points << QPoint(x, y);
        }
    };
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    for (int x = rect.Left; x <= right; ++x) {
        dot(x, rect.Top);
        if (bottom != rect.Top) {
            dot(x, bottom);
        }
    }
    for (int y = rect.Top + 1; y < bottom; ++y) {
        dot(rect.Left, y);
        if (right != rect.Left) {
            dot(right, y);
        }
    }
    QPainter& painter = Painter();
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.drawPoints(points);
    painter.setCompositionMode(mode);
}
