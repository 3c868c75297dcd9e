#pragma once

#include <QFontMetrics>
#include <QString>
#include <memory>
#include <optional>

#include "toolkit/TBrush.h"
#include "toolkit/TFont.h"
#include "toolkit/TPen.h"
#include "toolkit/TPoint.h"
#include "toolkit/TRect.h"

class QImage;
class QPaintDevice;
class QPainter;

/// A drawing surface with a brush, a pen, a font and a pen position, whose operations give the
/// pixels that the desktop's canvas gives: rectangles leave out their right and bottom edges, a
/// line leaves out its end point, text is placed by the top-left corner of its character cell
/// and sits on a box of the brush colour while the brush is solid.
///
/// A canvas draws either through a painter that someone else owns (`Attach`, as a control does
/// for the duration of one paint) or on a device of its own (`SetDevice`, as a bitmap does), on
/// which it begins a painter at the first drawing and ends it on `Release`.
class TCanvas {
public:
    TCanvas();
    /// A canvas that draws on `device`, which must outlive it.
    explicit TCanvas(QPaintDevice* device);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    /// Draws through `painter` from now on; nullptr detaches. The caller keeps the painter and
    /// ends it; the canvas sets its pen, brush and font as each operation needs.
    void Attach(QPainter* painter);
    /// The painter given to `Attach`, or nullptr.
    QPainter* Attached() const { return attached_; }
    /// Draws on `device` (nullptr: on nothing) when no painter is attached.
    void SetDevice(QPaintDevice* device);
    /// Ends the painter that the canvas began on its own device, so that the device can be
    /// resized, copied or painted by others. The next drawing begins a new one.
    void Release();
    /// True when the canvas has a surface to draw on.
    bool CanDraw() const;

    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }

    TPoint PenPos() const;
    void MoveTo(int x, int y);
    /// Draws with the pen from the pen position to (x, y), leaving out (x, y), which becomes the
    /// new pen position.
    void LineTo(int x, int y);

    /// Fills the rectangle with the brush colour, whatever the brush style.
    void FillRect(const TRect& rect);
    /// Draws the rectangle's outline with the pen on its outermost pixels and fills the inside
    /// with the brush unless the brush is clear.
    void Rectangle(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom) {
        Rectangle(TRect{left, top, right, bottom});
    }

    /// Writes `text` in the font and its colour with the top-left corner of its character cell
    /// at (x, y); with a solid brush the cell box (text width by font cell height) is filled with
    /// the brush colour first. The pen position moves to the end of the text. Control
    /// characters are drawn as a box (see ShownText.h), and only the characters that can reach
    /// the surface are measured and drawn, so that a text of any length costs what a line of
    /// the surface's width costs.
    void TextOut(int x, int y, const QString& text);
    /// The width of `text` as `TextOut` draws it whole.
    int TextWidth(const QString& text) const;
    /// The height of the font's character cell, the box that `TextOut` fills.
    int TextHeight(const QString& text) const;

    /// Copies the pixels of `sourceRect` of `source` into `dest`, scaling when the sizes differ.
    /// The source must draw on an image or a pixmap (a bitmap's canvas does).
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

    /// Inverts every other pixel of the rectangle's outline (those whose x + y is even), so that
    /// drawing the same focus rectangle twice removes it.
    void DrawFocusRect(const TRect& rect);

    /// The painter to draw with, for drawing that the operations above do not cover (an image
    /// list draws its images through it). Throws EInvalidOperation without a surface.
    QPainter& Painter();

private:
    void DrawPenLine(TPoint from, TPoint to);
    const QPaintDevice* Device() const;
    /// Sets the font on the painter unless it is drawing in it already: setting it again would
    /// make the painter look the font up anew.
    void UseFont(QPainter& painter) const;
    /// How far to the right of x the surface, and its clip, reach.
    int VisibleWidth(const QPainter& painter, int x) const;
    /// Draws `text` on a box of the brush colour and returns its width.
    int DrawOnBox(QPainter& painter, int x, int y, const QString& text) const;
    /// The same as `DrawOnBox`, shaping the text once; for texts that `LaysOutAsDrawn`.
    int DrawLaidOutOnBox(QPainter& painter, int x, int y, const QString& text) const;

    QPainter* attached_ = nullptr;
    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> own_;
    TBrush brush_;
    TPen pen_;
    TFont font_;
    // After a text drawn without a background, the pen position lies beyond the text, which
    // is measured only when the position is asked for: most callers never ask.
    mutable TPoint penPos_;
    mutable QString unmeasuredText_;
    mutable std::optional<QFontMetrics> unmeasuredMetrics_;
};
