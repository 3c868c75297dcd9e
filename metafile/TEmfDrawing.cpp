/*
 * Turns EMF drawing records, one at a time, into calls on the canvas. Play offers a record to
 * PlayPoly and PlayShape first, then to its own switch, and returns false for a type that none of
 * them draws. Fixed fields are taken from the shared reader strictly in their stored order, while
 * texts, advances and bitmaps are fetched by offsets from the record's start. The bitmap methods
 * charge the canvas for the decoding before they decode. Font and palette come from the canvas's
 * device context, so the records that select them have to be played first.
 */
#include "metafile/TEmfDrawing.h"

#include <vector>

#include "metafile/TDibDecoder.h"
#include "metafile/TFontText.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TRasterPainter.h"
#include "metafile/TRecordFields.h"
#include "platform/EInvalidGraphic.h"

namespace {

// The 16-bit poly records (85 to 91) come in the same order as the 32-bit ones (2 to 8).
constexpr uint32_t PolyBezier = 2, Polygon = 3, Polyline = 4, PolyBezierTo = 5;
constexpr uint32_t PolyPolyline = 7, PolyPolygon = 8;
constexpr uint32_t PolyBezier16 = 85, PolyPolygon16 = 91;
constexpr uint32_t SetPixelV = 15, MoveToEx = 27, LineTo = 54, Ellipse = 42;
constexpr uint32_t Rectangle = 43, RoundRect = 44, Arc = 45, Chord = 46, Pie = 47;
constexpr uint32_t ArcTo = 55, ExtTextOutA = 83, ExtTextOutW = 84;
constexpr uint32_t PolyDraw = 56, PolyDraw16 = 92;
constexpr uint32_t BitBlt = 76, StretchBlt = 77, SetDiBitsToDevice = 80;
constexpr uint32_t StretchDiBits = 81, AlphaBlend = 114;
// The AlphaFormat of a blend function that says the source has an alpha of its own.
constexpr uint32_t SourceAlpha = 0x01;

constexpr uint32_t TextOpaque = 0x0002, TextClipped = 0x0004, TextGlyphIndex = 0x0010;
constexpr uint32_t TextPdy = 0x2000;
// The bounding rectangle, four 32-bit numbers, that precedes the other fields of the poly, text
// and bitmap records. It is skipped, as nothing here uses it.
constexpr size_t BoundsSize = 16;
constexpr uint32_t AdvancedGraphics = 2;
// The colour transform and background colour of the source that BitBlt records carry.
constexpr size_t SourceTransformSize = 28;

bool IsShort(uint32_t type) {
    return type >= PolyBezier16 && type <= PolyPolygon16;
}

// The 32-bit record type that a 16-bit poly record stands for.
uint32_t LongType(uint32_t type) {
    // Type 86 gives 86 - 85 + 2 = 3, Polygon. Any type outside the 16-bit range comes back
    // unchanged.
    return IsShort(type) ? type - PolyBezier16 + PolyBezier : type;
}

}  // namespace

// A method that returns false must leave the reader where it was, since the next one starts on the
// same record: PlayPoly tests the type before it skips the bounds, and PlayShape reads only inside
// a matching case.
bool TEmfDrawing::Play(uint32_t type, TByteReader& record) {
    if (PlayPoly(type, record) || PlayShape(type, record)) {
        return true;
    }
    switch (type) {
        case ExtTextOutA:
        case ExtTextOutW:
            PlayText(record, type == ExtTextOutW);
            return true;
        case BitBlt:
        case StretchBlt:
        case AlphaBlend:
            PlayBitBlt(record, type);
            return true;
        case StretchDiBits:
            PlayStretchDiBits(record);
            return true;
        case SetDiBitsToDevice:
            PlaySetDiBitsToDevice(record);
            return true;
        case PolyDraw:
        case PolyDraw16:
            PlayPolyDraw(record, type == PolyDraw16);
            return true;
        default:
            return false;
    }
}

bool TEmfDrawing::PlayPoly(uint32_t type, TByteReader& record) {
    const uint32_t kind = LongType(type);
    if (kind < PolyBezier || kind > PolyPolygon) {
        return false;
    }
    record.Skip(BoundsSize);
    if (kind == PolyPolyline || kind == PolyPolygon) {
        PlayPolyPoly(type, record);
        return true;
    }
    // The count is an argument, so it is read before Points begins, and the reader then stands at
    // the first point. The width of the coordinates comes from type, because kind no longer tells
    // 16-bit records from 32-bit ones.
    const QPolygonF points = TRecordFields::Points(record, record.U32(), IsShort(type));
    switch (kind) {
        case PolyBezier:
            canvas_.PolyBezier(points);
            break;
        case Polygon:
            canvas_.Polygon(points);
            break;
        case Polyline:
            canvas_.Polyline(points);
            break;
        case PolyBezierTo:
            canvas_.PolyBezierTo(points);
            break;
        default:
            // Only kind 6 arrives here: the range check lets 2 to 8 through, 7 and 8 went to
            // PlayPolyPoly, and 2 to 5 have cases above.
            canvas_.PolylineTo(points);
            break;
    }
    return true;
}

void TEmfDrawing::PlayPolyDraw(TByteReader& record, bool shortPoints) {
    record.Skip(BoundsSize);
    const size_t count = record.U32();
    const QPolygonF points = TRecordFields::Points(record, count, shortPoints);
    // The types follow the points, one byte for each. Bytes checks that all of them are there
    // before they are copied into the vector.
    const auto* types = reinterpret_cast<const uint8_t*>(record.Bytes(count));
    canvas_.PolyDraw(points, std::vector<uint8_t>(types, types + count));
}

// The record holds the number of polygons, the total of their points, every polygon's size, and
// only then the points of all of them in one run. The sizes are therefore collected in a first
// loop and the points cut up in a second.
void TEmfDrawing::PlayPolyPoly(uint32_t type, TByteReader& record) {
    const size_t count = record.U32();
    const size_t total = record.U32();
    // Checked before the vector is made, so that a damaged count cannot ask for a huge allocation;
    // each size takes four bytes.
    if (count > TMetafileLimits::MaxPolygons || !record.Holds(count, 4)) {
        throw EInvalidGraphic("The metafile holds a damaged polygon");
    }
    std::vector<size_t> sizes(count);
    size_t sum = 0;
    for (size_t& size : sizes) {
        size = record.U32();
        sum += size;
        // The sizes may not promise more points than the total: with a total of 10, sizes of 6 and
        // 5 throw at the second. A smaller sum is accepted.
        if (size > total || sum > total) {
            throw EInvalidGraphic("The metafile holds a damaged polygon");
        }
    }
    std::vector<QPolygonF> polygons;
    polygons.reserve(count);
    for (size_t size : sizes) {
        polygons.push_back(TRecordFields::Points(record, size, IsShort(type)));
    }
    // Polygons go to the canvas in one call, so that one fill rule can apply across them all;
    // polylines have no area and are drawn one by one.
    if (LongType(type) == PolyPolygon) {
        canvas_.PolyPolygon(polygons);
        return;
    }
    for (const QPolygonF& polyline : polygons) {
        canvas_.Polyline(polyline);
    }
}

// The records handled here start straight with their coordinates, so no bounds are skipped.
bool TEmfDrawing::PlayShape(uint32_t type, TByteReader& record) {
    switch (type) {
        case MoveToEx:
            canvas_.MoveTo(TRecordFields::PointL(record));
            return true;
        case LineTo:
            canvas_.LineTo(TRecordFields::PointL(record));
            return true;
        case SetPixelV: {
            // The point is read into a variable first because C++ does not fix the order in which
            // arguments are evaluated, and the colour has to be read after it. The cases below
            // with several fields do the same.
            const QPointF point = TRecordFields::PointL(record);
            canvas_.SetPixel(point, TRecordFields::Color(record));
            return true;
        }
        case Ellipse:
            canvas_.Ellipse(TRecordFields::RectL(record));
            return true;
        case Rectangle:
            canvas_.Rectangle(TRecordFields::RectL(record));
            return true;
        case RoundRect: {
            const QRectF box = TRecordFields::RectL(record);
            const QPointF corner = TRecordFields::PointL(record);
            // The corner is stored as a width and a height, which PointL reads as x and y.
            canvas_.RoundRect(box, QSizeF(corner.x(), corner.y()));
            return true;
        }
        case Arc:
        case Chord:
        case Pie:
        case ArcTo: {
            const QRectF box = TRecordFields::RectL(record);
            const QPointF start = TRecordFields::PointL(record);
            const QPointF end = TRecordFields::PointL(record);
            const auto kind = type == Arc     ? TMetafileCanvas::ArcKind::Arc
                              : type == Chord ? TMetafileCanvas::ArcKind::Chord
                              : type == Pie   ? TMetafileCanvas::ArcKind::Pie
                                              : TMetafileCanvas::ArcKind::ArcTo;
            canvas_.Arc(kind, box, start, end);
            return true;
        }
        default:
            return false;
    }
}

void TEmfDrawing::PlayText(TByteReader& record, bool wide) {
    record.Skip(BoundsSize);
    TTextRun run;
    run.FollowsWorld = record.U32() == AdvancedGraphics;
    record.Skip(8);
    run.Reference = TRecordFields::PointL(record);
    const size_t chars = record.U32();
    const uint32_t textOffset = record.U32();
    const uint32_t options = record.U32();
    const QRectF rect = TRecordFields::RectL(record);
    const uint32_t advancesOffset = record.U32();
    // Checked before chars sizes any slice or buffer below.
    if (chars > TMetafileLimits::MaxTextLength) {
        throw EInvalidGraphic("The metafile holds a damaged text");
    }
    if (wide) {
        TByteReader text = record.Slice(textOffset, chars * 2);
        run.Text.reserve(static_cast<qsizetype>(chars));
        for (size_t i = 0; i < chars; ++i) {
            run.Text.append(QChar(text.U16()));
        }
        // Trailing zero characters are dropped from the text only. The advances are still read for
        // all chars, so run.Advances can end up longer than run.Text.
        while (run.Text.endsWith(QChar(0))) {
            run.Text.chop(1);
        }
        run.Text = TFontText::FromUnicode(run.Text, canvas_.Dc().Font);
    }
    if (options & TextOpaque) {
        run.OpaqueRect = rect;
    }
    if (options & TextClipped) {
        run.ClipRect = rect;
    }
    // With the PDY option the advances come in pairs, the second one vertical.
    const size_t step = (options & TextPdy) ? 2 : 1;
    // An offset of zero means that the record gives no advances, and run.Advances stays empty.
    if (advancesOffset != 0 && chars > 0) {
        // Three characters with the PDY option take 3 * 2 * 4 = 24 bytes; the loop keeps the first
        // number of each pair and skips the four bytes of the second.
        TByteReader advances = record.Slice(advancesOffset, chars * step * 4);
        run.Advances.resize(chars);
        for (double& advance : run.Advances) {
            advance = advances.I32();
            advances.Skip((step - 1) * 4);
        }
    }
    // Texts of bytes wait until the advances are read, because Decode is given them too and may
    // fold them together with the bytes.
    if (!wide) {
        // The advances of a text of bytes are one for each byte, which a code page of two bytes
        // to a character folds.
        run.Text = TFontText::Decode(record.Slice(textOffset, chars).Data(), chars,
                                     canvas_.Dc().Font, &run.Advances);
    }
    if (options & TextGlyphIndex) {
        // The text is glyph numbers of the writer's font, which mean nothing in the fonts that
        // stand in for it here; only the opaque rectangle is kept.
        run.Text.clear();
        run.Advances.clear();
    }
    canvas_.Text(run);
}

void TEmfDrawing::PlayBitBlt(TByteReader& record, uint32_t type) {
    record.Skip(BoundsSize);
    const QPointF destCorner = TRecordFields::PointL(record);
    const QPointF destSize = TRecordFields::PointL(record);
    // Alpha blends put a blend function where the others have their raster operation: the
    // operation, flags, a constant alpha and the alpha format, a byte each.
    const uint32_t rop = record.U32();
    const QPointF sourceCorner = TRecordFields::PointL(record);
    record.Skip(SourceTransformSize);
    const uint32_t usage = record.U32();
    const TDibDecoder::TLocation where = TDibDecoder::ReadLocation(record);
    // BitBlt records store no source size, as they copy without stretching; in the other two types
    // it follows the bitmap's location.
    const QPointF sourceSize = type == BitBlt ? destSize : TRecordFields::PointL(record);
    // QRectF does not normalize, so a negative width or height reaches the canvas with its sign.
    const QRectF dest(destCorner, QSizeF(destSize.x(), destSize.y()));
    // An alpha blend without a bitmap draws nothing, since its rop field holds a blend function
    // and no raster operation to fill with.
    if (where.InfoSize == 0) {
        // Without a source bitmap the record fills with the brush.
        if (type != AlphaBlend) {
            canvas_.PatternBlt(dest, rop);
        }
        return;
    }
    const QRectF source(sourceCorner, QSizeF(sourceSize.x(), sourceSize.y()));
    ChargeDecode(record, where);
    if (type != AlphaBlend) {
        canvas_.Bitmap(dest, TDibDecoder::Decode(record, where, usage, Palette()), source, rop);
        return;
    }
    // A blend function of 0x01800000 has the alpha format 0x01 in its top byte, so the source's
    // own alpha is used, and the constant alpha 0x80 below it, an opacity of 128 / 255, about 0.5.
    const auto alpha = ((rop >> 24) & SourceAlpha) ? TDibDecoder::Alpha::Premultiplied
                                                   : TDibDecoder::Alpha::Opaque;
    const double opacity = ((rop >> 16) & 0xFF) / 255.0;
    canvas_.Bitmap(dest, TDibDecoder::Decode(record, where, usage, Palette(), alpha), source,
                   TRasterPainter::RopSrcCopy, opacity);
}

void TEmfDrawing::PlayStretchDiBits(TByteReader& record) {
    record.Skip(BoundsSize);
    const QPointF destCorner = TRecordFields::PointL(record);
    const QPointF sourceCorner = TRecordFields::PointL(record);
    const QPointF sourceSize = TRecordFields::PointL(record);
    const TDibDecoder::TLocation where = TDibDecoder::ReadLocation(record);
    const uint32_t usage = record.U32();
    const uint32_t rop = record.U32();
    // The destination size stands last in this record, far from its corner, so the rectangle can
    // be built only after all the other fields are read.
    const QPointF destSize = TRecordFields::PointL(record);
    ChargeDecode(record, where);
    canvas_.Bitmap(QRectF(destCorner, QSizeF(destSize.x(), destSize.y())),
                   TDibDecoder::Decode(record, where, usage, Palette()),
                   QRectF(sourceCorner, QSizeF(sourceSize.x(), sourceSize.y())), rop);
}

void TEmfDrawing::PlaySetDiBitsToDevice(TByteReader& record) {
    record.Skip(BoundsSize);
    const QPointF destCorner = TRecordFields::PointL(record);
    const QPointF sourceCorner = TRecordFields::PointL(record);
    const QPointF sourceSize = TRecordFields::PointL(record);
    const TDibDecoder::TLocation where = TDibDecoder::ReadLocation(record);
    const uint32_t usage = record.U32();
    // The record gives a single size, used for source and destination alike, so the bitmap is not
    // stretched in logical units.
    const QSizeF size(sourceSize.x(), sourceSize.y());
    ChargeDecode(record, where);
    canvas_.Bitmap(QRectF(destCorner, size), TDibDecoder::Decode(record, where, usage, Palette()),
                   QRectF(sourceCorner, size), TRasterPainter::RopSrcCopy);
}

// The span only views the colours of the selected palette and does not own them, so it is passed
// straight to the decoder and not kept across records that may select another palette.
std::span<const QRgb> TEmfDrawing::Palette() {
    return *canvas_.Dc().Palette.Colors;
}

void TEmfDrawing::ChargeDecode(const TByteReader& record, const TDibDecoder::TLocation& where) {
    // PixelCount reads the header alone and gives 0 when there is none, so the charge is known
    // before memory is taken for the image. Decode refuses oversized bitmaps later by its own
    // check.
    canvas_.ChargeDecode(TDibDecoder::PixelCount(record.Slice(where.InfoOffset, where.InfoSize)));
}
