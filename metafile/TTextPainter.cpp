#include "metafile/TTextPainter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "metafile/TFontMapper.h"
#include "metafile/TMetafileLimits.h"

namespace {

// The default height of a font whose logical height is 0, in image pixels.
constexpr double DefaultPixelSize = 12;
// Larger glyphs than this would lie far outside any image the players make.
constexpr double MaxPixelSize = 4.0 * TMetafileLimits::MaxImageSide;

double AxisScale(const QTransform& t, double dx, double dy) {
    return QLineF(t.map(QPointF(0, 0)), t.map(QPointF(dx, dy))).length();
}

QPainterPath RectPath(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect.normalized());
    return path;
}

double TextWidth(const QFontMetricsF& metrics, const TTextRun& run, double xScale) {
    if (run.Advances.empty()) {
        return metrics.horizontalAdvance(run.Text);
    }
    double width = 0;
    for (double advance : run.Advances) {
        width += advance * xScale;
    }
    return width;
}

// Whether the writer's advances for the characters of a word are the font's own, give or take
// the rounding of either: the writer measured the text in the font that draws it here. The
// advance of the run's last character places nothing, and writers fill it in as they please.
bool FollowsTheFont(const QFontMetricsF& metrics, const QString& word,
                    const std::vector<double>& advances, bool endsTheRun) {
    const qsizetype placing = endsTheRun ? word.size() - 1 : word.size();
    for (qsizetype i = 0; i < placing; ++i) {
        const double own = metrics.horizontalAdvance(word.at(i));
        if (std::abs(advances[static_cast<size_t>(i)] - own) > std::max(1.5, own / 5)) {
            return false;
        }
    }
    return true;
}

// Draws a run at the advances the record gives, word by word, each word at the writer's place
// for it and the spaces between words as wide as the writer made them, as for justified lines,
// columns and letters set apart on purpose. A word whose advances the font itself has keeps them,
// letter by letter. Any other word was measured in another font, and its letters set at those
// advances would stand unevenly apart ("Vest amoor"); it is drawn as Qt's own labels draw text,
// with the font's own advances, its letters spread evenly so that it ends where the writer's
// advances end it.
void DrawSpaced(QPainter& painter, const TTextRun& run, QPointF origin, double xScale) {
    const QFont font = painter.font();
    const QFontMetricsF metrics(font);
    const qsizetype length = run.Text.size();
    std::vector<double> advances(static_cast<size_t>(length), 0);
    for (size_t i = 0; i < advances.size() && i < run.Advances.size(); ++i) {
        advances[i] = run.Advances[i] * xScale;
    }
    double x = origin.x();
    qsizetype start = 0;
    while (start < length) {
        // A word ends at a space, and also after a letter that the writer moves on from by
        // more than the font's height past its own advance: it places what follows on purpose.
        qsizetype end = start;
        while (end < length && run.Text.at(end) != u' ') {
            ++end;
            if (advances[static_cast<size_t>(end - 1)] -
                    metrics.horizontalAdvance(run.Text.at(end - 1)) >
                metrics.height()) {
                break;
            }
        }
        const QString word = run.Text.mid(start, end - start);
        const std::vector<double> wordAdvances(advances.begin() + start, advances.begin() + end);
        double width = 0;
        for (const double advance : wordAdvances) {
            width += advance;
        }
        if (FollowsTheFont(metrics, word, wordAdvances, end == length)) {
            double letterX = x;
            for (qsizetype i = 0; i < word.size(); ++i) {
                // Surrogate pairs stay together, at the advances of both units.
                const qsizetype count = word.at(i).isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
                painter.drawText(QPointF(letterX, origin.y()), word.mid(i, count));
                for (qsizetype k = 0; k < count; ++k) {
                    letterX += wordAdvances[static_cast<size_t>(i + k)];
                }
                i += count - 1;
            }
        } else if (!word.isEmpty()) {
            // A lone low surrogate, which a damaged text may hold, is a letter too.
            qsizetype letters = word.at(0).isLowSurrogate() ? 1 : 0;
            for (const QChar c : word) {
                letters += c.isLowSurrogate() ? 0 : 1;
            }
            const double natural = metrics.horizontalAdvance(word);
            // Letters may close up to half their width, never onto one another.
            const double spacing = std::max((width - natural) / static_cast<double>(letters),
                                            -natural / static_cast<double>(letters) / 2);
            QFont spaced = font;
            spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
            painter.setFont(spaced);
            painter.drawText(QPointF(x, origin.y()), word);
            painter.setFont(font);
        }
        x += width;
        // The space after the word, as wide as the writer made it; drawn too, for the line of an
        // underlined or struck-out font.
        if (end < length && run.Text.at(end) == u' ') {
            if (font.underline() || font.strikeOut()) {
                painter.drawText(QPointF(x, origin.y()), QStringLiteral(" "));
            }
            x += advances[static_cast<size_t>(end)];
            ++end;
        }
        start = end;
    }
}

}  // namespace

int TTextPainter::PixelSize(const TGdiFont& font, double yScale) {
    if (font.Height == 0) {
        return static_cast<int>(DefaultPixelSize);
    }
    double size = std::min(std::abs(static_cast<double>(font.Height)) * yScale, MaxPixelSize);
    if (font.Height > 0) {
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
    if (gdiFont.Width != 0 && average > 0) {
        const double wanted = std::abs(static_cast<double>(gdiFont.Width)) * xScale;
        // Qt 6.4's FreeType engine fails to render, and then reads from a null bitmap, for
        // glyphs stretched near Qt's limit of forty times; ten times is far past any real text.
        const double stretch = std::clamp(100 * wanted / average, 10.0, 1000.0);
        font.setStretch(static_cast<int>(std::lround(stretch)));
    }
    return font;
}

QPointF TTextPainter::Origin(uint32_t textAlign, double width, const QFontMetricsF& metrics) {
    double x = 0;
    switch (textAlign & TDeviceContext::AlignHorizontalMask) {
        case TDeviceContext::AlignRight:
            x = -width;
            break;
        case TDeviceContext::AlignCenter:
            x = -width / 2;
            break;
        default:
            break;
    }
    double baseline = metrics.ascent();
    switch (textAlign & TDeviceContext::AlignVerticalMask) {
        case TDeviceContext::AlignBaseline:
            baseline = 0;
            break;
        case TDeviceContext::AlignBottom:
            baseline = -metrics.descent();
            break;
        default:
            break;
    }
    return QPointF(x, baseline);
}

void TTextPainter::Draw(QPainter& painter, TDeviceContext& dc, const QTransform& toImage,
                        const TTextRun& run, double worldAngle, const TPathCutter& cutter) {
    const bool updatePosition = (dc.TextAlign & TDeviceContext::AlignUpdateCp) != 0;
    const QPointF logicalStart = updatePosition ? dc.Position : run.Reference;
    const double xScale = AxisScale(toImage, 1, 0);
    const double yScale = AxisScale(toImage, 0, 1);

    const QFont font = Font(dc.Font, xScale, yScale);
    const QFontMetricsF metrics(font);
    const double width = TextWidth(metrics, run, xScale);

    painter.save();
    // The text's background box, when there is one, is filled below on its own; Qt's opaque
    // background mode, left on by an earlier shape, would box every character again.
    painter.setBackgroundMode(Qt::TransparentMode);
    if (run.OpaqueRect) {
        painter.fillPath(cutter.Fill(toImage.map(RectPath(*run.OpaqueRect))), dc.BackgroundColor);
    }
    if (run.ClipRect) {
        painter.setClipPath(cutter.Fill(toImage.map(RectPath(*run.ClipRect))), Qt::IntersectClip);
    }

    painter.translate(toImage.map(logicalStart));
    painter.rotate(worldAngle - dc.Font.Escapement / 10.0);
    const QPointF origin = Origin(dc.TextAlign, width, metrics);
    const double x = origin.x();
    const double baseline = origin.y();
    if (dc.OpaqueBackground) {
        painter.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()),
                         dc.BackgroundColor);
    }
    painter.setFont(font);
    painter.setPen(dc.TextColor);
    if (run.Advances.empty()) {
        painter.drawText(QPointF(x, baseline), run.Text);
    } else {
        DrawSpaced(painter, run, QPointF(x, baseline), xScale);
    }
    painter.restore();

    if (updatePosition && xScale > 0) {
        const double advance = width / xScale;
        dc.Position.setX(dc.Position.x() + (toImage.m11() < 0 ? -advance : advance));
    }
}
