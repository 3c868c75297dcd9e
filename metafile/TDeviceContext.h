#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <optional>

#include "metafile/TGdiBrush.h"
#include "metafile/TGdiFont.h"
#include "metafile/TGdiPalette.h"
#include "metafile/TGdiPen.h"

/// The drawing state that metafile records change and that save and restore keep: the selected
/// objects, the colours and modes, and the mapping from logical units to the reference device.
///
/// The reference device is the space the picture's size is given in: the units of the placeable
/// header's bounding box (or of the window extent) for WMF, the pixels of the recording device for
/// EMF. The canvas maps it onto the image.
struct TDeviceContext {
    static constexpr int MapText = 1, MapLoMetric = 2, MapHiMetric = 3, MapLoEnglish = 4;
    static constexpr int MapHiEnglish = 5, MapTwips = 6, MapIsotropic = 7, MapAnisotropic = 8;

    static constexpr uint32_t AlignUpdateCp = 0x01, AlignRight = 0x02, AlignCenter = 0x06;
    static constexpr uint32_t AlignHorizontalMask = 0x06;
    static constexpr uint32_t AlignBottom = 0x08, AlignBaseline = 0x18;
    static constexpr uint32_t StretchBlackOnWhite = 1, StretchWhiteOnBlack = 2;
    static constexpr uint32_t StretchColorOnColor = 3, StretchHalftone = 4;
    static constexpr uint32_t AlignVerticalMask = 0x18;

    TGdiPen Pen;
    TGdiBrush Brush;
    TGdiFont Font;
    /// The selected logical palette, which bitmaps of palette indices take their colours from.
    TGdiPalette Palette = TGdiPalette::Stock();
    QColor TextColor = Qt::black;
    QColor BackgroundColor = Qt::white;
    bool OpaqueBackground = true;
    /// The binary raster operation with which pens and brushes mix with what is drawn.
    uint32_t Mix = 13;
    Qt::FillRule FillRule = Qt::OddEvenFill;
    uint32_t TextAlign = 0;
    bool ClockwiseArcs = false;
    /// How bitmaps are stretched: the colour modes ask for them to be smoothed, the
    /// black-and-white ones (the default) for their pixels to be repeated.
    uint32_t StretchMode = StretchBlackOnWhite;

    /// Whether bitmaps stretched larger are smoothed.
    bool SmoothsBitmaps() const {
        return StretchMode == StretchColorOnColor || StretchMode == StretchHalftone;
    }

    int MapMode = MapText;
    QPointF WindowOrg{0, 0};
    QPointF WindowExt{1, 1};
    QPointF ViewportOrg{0, 0};
    QPointF ViewportExt{1, 1};
    /// Reference-device units per inch, for the mapping modes with fixed units.
    double UnitsPerInch = 96;
    /// The EMF world transform, applied to logical coordinates before the window mapping.
    QTransform World;

    /// The current position, in logical units.
    QPointF Position{0, 0};
    /// The clipping region in image pixels; none means the whole image.
    std::optional<QRegion> Clip;
    /// A number that changes whenever the clipping region does, so that what is made of a
    /// region can be kept while it stays.
    uint64_t ClipVersion = 0;

    /// The mapping from logical units to the reference device that the mapping mode, window and
    /// viewport give (without the world transform).
    QTransform PageTransform() const;
    /// Sets a mapping mode; an unknown mode is ignored, as Windows does.
    void SetMapMode(int mode);

    enum class Extent { Window, Viewport };
    /// Sets the window or viewport extent. Windows refuses an extent of zero, which would make
    /// the mapping singular, and so does this.
    void SetExtent(Extent which, QPointF value);
    /// Scales an extent by num / denom on each axis; a zero term leaves it as it is.
    void ScaleExtent(Extent which, QPointF num, QPointF denom);
};
