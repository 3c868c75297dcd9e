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
    static constexpr int kMapText = 1, kMapLoMetric = 2, kMapHiMetric = 3, kMapLoEnglish = 4;
    static constexpr int kMapHiEnglish = 5, kMapTwips = 6, kMapIsotropic = 7, kMapAnisotropic = 8;

    static constexpr uint32_t kAlignUpdateCp = 0x01, kAlignRight = 0x02, kAlignCenter = 0x06;
    static constexpr uint32_t kAlignHorizontalMask = 0x06;
    static constexpr uint32_t kAlignBottom = 0x08, kAlignBaseline = 0x18;
    static constexpr uint32_t kStretchBlackOnWhite = 1, kStretchWhiteOnBlack = 2;
    static constexpr uint32_t kStretchColorOnColor = 3, kStretchHalftone = 4;
    static constexpr uint32_t kAlignVerticalMask = 0x18;

    TGdiPen pen;
    TGdiBrush brush;
    TGdiFont font;
    /// The selected logical palette, which bitmaps of palette indices take their colours from.
    TGdiPalette palette = TGdiPalette::Stock();
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    bool opaqueBackground = true;
    /// The binary raster operation with which pens and brushes mix with what is drawn.
    uint32_t mix = 13;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    uint32_t textAlign = 0;
    bool clockwiseArcs = false;
    /// How bitmaps are stretched: the colour modes ask for them to be smoothed, the
    /// black-and-white ones (the default) for their pixels to be repeated.
    uint32_t stretchMode = kStretchBlackOnWhite;

    /// Whether bitmaps stretched larger are smoothed.
    bool SmoothsBitmaps() const {
        return stretchMode == kStretchColorOnColor || stretchMode == kStretchHalftone;
    }

    int mapMode = kMapText;
    QPointF windowOrg{0, 0};
    QPointF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QPointF viewportExt{1, 1};
    /// Reference-device units per inch, for the mapping modes with fixed units.
    double unitsPerInch = 96;
    /// The EMF world transform, applied to logical coordinates before the window mapping.
    QTransform world;

    /// The current position, in logical units.
    QPointF position{0, 0};
    /// The clipping region in image pixels; none means the whole image.
    std::optional<QRegion> clip;
    /// A number that changes whenever the clipping region does, so that what is made of a
    /// region can be kept while it stays.
    uint64_t clipVersion = 0;

    /// The mapping from logical units to the reference device that the mapping mode, window and
    /// viewport give (without the world transform).
    QTransform PageTransform() const;
    /// Sets a mapping mode; an unknown mode is ignored, as Windows does.
    void SetMapMode(int mode);

    enum class Extent { kWindow, kViewport };
    /// Sets the window or viewport extent. Windows refuses an extent of zero, which would make
    /// the mapping singular, and so does this.
    void SetExtent(Extent which, QPointF value);
    /// Scales an extent by num / denom on each axis; a zero term leaves it as it is.
    void ScaleExtent(Extent which, QPointF num, QPointF denom);
};
