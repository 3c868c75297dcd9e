#include "metafile/TTextPainter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "metafile/TFontMapper.h"
#include "metafile/TMetafileLimits.h"

namespace {

// The default height of a font whose logical height is 0, in image pixels.
constexpr double kDefaultPixelSize = 12;
// Larger glyphs than this would lie far outside any image the players make.
constexpr double kMaxPixelSize = 4.0 * TMetafileLimits::kMaxImageSide;

double AxisScale(const QTransform& t, double dx, double dy) {
    return QLineF(t.map(QPointF(0, 0)), t.map(QPointF(dx, dy))).length();
}

QPainterPath RectPath(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect.normalized());
    return path;
}

double TextWidth(const QFontMetricsF& metrics, const TTextRun& run, double xScale) {
    if (run.advances.empty()) {
        return metrics.horizontalAdvance(run.text);
    }
    double width = 0;
    for (double advance : run.advances) {
        width += advance * xScale;
    }
    return width;
}

// Draws the characters one by one at the advances the record gives, keeping surrogate pairs
// together.
void DrawSpaced(QPainter& painter, const TTextRun& run, QPointF origin, double xScale) {
    double x = origin.x();
    const qsizetype length = run.text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype count = run.text.at(i).isHighSurrogate() && i + 1 < length ? 2 : 1;
        painter.drawText(QPointF(x, origin.y()), run.text.mid(i, count));
        for (qsizetype k = 0; k < count; ++k) {
            const size_t index = static_cast<size_t>(i + k);
            x += index < run.advances.size() ? run.advances[index] * xScale : 0;
        }
        i += count - 1;
    }
}

}  // namespace

int TTextPainter::PixelSize(const TGdiFont& font, double yScale) {
    if (font.height == 0) {
        return static_cast<int>(kDefaultPixelSize);
    }
    double size = std::min(std::abs(static_cast<double>(font.height)) * yScale, kMaxPixelSize);
    if (font.height > 0) {
        // A positive height is the whole cell; the pixel size Qt takes is the character height.
        const QFontMetricsF metrics(TFontMapper::MakeFont(font, std::max(1, qRound(size))));
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0) {
            size = size * size / cell;
        }
    }
    return std::max(1, qRound(size));
}

QFont TTextPainter::Font(const TGdiFont& gdiFont, double xScale, double yScale) {
    QFont font = TFontMapper::MakeFont(gdiFont, PixelSize(gdiFont, yScale));
    const double average = QFontMetricsF(font).averageCharWidth();
    if (gdiFont.width != 0 && average > 0) {
        const double wanted = std::abs(static_cast<double>(gdiFont.width)) * xScale;
        // Qt 6.4's FreeType engine fails to render, and then reads from a null bitmap, for
        // glyphs stretched near Qt's limit of forty times; ten times is far past any real text.
        const double stretch = std::clamp(100 * wanted / average, 10.0, 1000.0);
        font.setStretch(static_cast<int>(std::lround(stretch)));
    }
    return font;
}

QPointF TTextPainter::Origin(uint32_t textAlign, double width, const QFontMetricsF& metrics) {
    double x = 0;
    switch (textAlign & TDeviceContext::kAlignHorizontalMask) {
        case TDeviceContext::kAlignRight:
            x = -width;
            break;
        case TDeviceContext::kAlignCenter:
            x = -width / 2;
            break;
        default:
            break;
    }
    double baseline = metrics.ascent();
    switch (textAlign & TDeviceContext::kAlignVerticalMask) {
        case TDeviceContext::kAlignBaseline:
            baseline = 0;
            break;
        case TDeviceContext::kAlignBottom:
            baseline = -metrics.descent();
            break;
        default:
            break;
    }
    return QPointF(x, baseline);
}

void TTextPainter::Draw(QPainter& painter, TDeviceContext& dc, const QTransform& toImage,
                        const TTextRun& run, double worldAngle, const TPathCutter& cutter) {
    const bool updatePosition = (dc.textAlign & TDeviceContext::kAlignUpdateCp) != 0;
    const QPointF logicalStart = updatePosition ? dc.position : run.reference;
    const double xScale = AxisScale(toImage, 1, 0);
    const double yScale = AxisScale(toImage, 0, 1);

    const QFont font = Font(dc.font, xScale, yScale);
    const QFontMetricsF metrics(font);
    const double width = TextWidth(metrics, run, xScale);

    painter.save();
    // The text's background box, when there is one, is filled below on its own; Qt's opaque
    // background mode, left on by an earlier shape, would box every character again.
    painter.setBackgroundMode(Qt::TransparentMode);
    if (run.opaqueRect) {
        painter.fillPath(cutter.Fill(toImage.map(RectPath(*run.opaqueRect))), dc.backgroundColor);
    }
    if (run.clipRect) {
        painter.setClipPath(cutter.Fill(toImage.map(RectPath(*run.clipRect))), Qt::IntersectClip);
    }

    painter.translate(toImage.map(logicalStart));
    painter.rotate(worldAngle - dc.font.escapement / 10.0);
    const QPointF origin = Origin(dc.textAlign, width, metrics);
    const double x = origin.x();
    const double baseline = origin.y();
    if (dc.opaqueBackground) {
        painter.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()),
                         dc.backgroundColor);
    }
    painter.setFont(font);
    painter.setPen(dc.textColor);
    if (run.advances.empty()) {
        painter.drawText(QPointF(x, baseline), run.text);
    } else {
        DrawSpaced(painter, run, QPointF(x, baseline), xScale);
    }
    painter.restore();

    if (updatePosition && xScale > 0) {
        const double advance = width / xScale;
        dc.position.setX(dc.position.x() + (toImage.m11() < 0 ? -advance : advance));
    }
}
