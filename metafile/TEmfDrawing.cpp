#include "metafile/TEmfDrawing.h"

#include <vector>

#include "metafile/TDibDecoder.h"
#include "metafile/TFontText.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TRasterPainter.h"
#include "metafile/TRecordFields.h"
#include "platform/Exception.h"

namespace {

// The 16-bit poly records (85 to 91) come in the same order as the 32-bit ones (2 to 8).
constexpr uint32_t kPolyBezier = 2, kPolygon = 3, kPolyline = 4, kPolyBezierTo = 5;
constexpr uint32_t kPolyPolyline = 7, kPolyPolygon = 8;
constexpr uint32_t kPolyBezier16 = 85, kPolyPolygon16 = 91;
constexpr uint32_t kSetPixelV = 15, kMoveToEx = 27, kLineTo = 54, kEllipse = 42;
constexpr uint32_t kRectangle = 43, kRoundRect = 44, kArc = 45, kChord = 46, kPie = 47;
constexpr uint32_t kArcTo = 55, kExtTextOutA = 83, kExtTextOutW = 84;
constexpr uint32_t kPolyDraw = 56, kPolyDraw16 = 92;
constexpr uint32_t kBitBlt = 76, kStretchBlt = 77, kSetDiBitsToDevice = 80;
constexpr uint32_t kStretchDiBits = 81, kAlphaBlend = 114;
// The AlphaFormat of a blend function that says the source has an alpha of its own.
constexpr uint32_t kSourceAlpha = 0x01;

constexpr uint32_t kTextOpaque = 0x0002, kTextClipped = 0x0004, kTextGlyphIndex = 0x0010;
constexpr uint32_t kTextPdy = 0x2000;
constexpr size_t kBoundsSize = 16;
constexpr uint32_t kAdvancedGraphics = 2;
// The colour transform and background colour of the source that BitBlt records carry.
constexpr size_t kSourceTransformSize = 28;

bool IsShort(uint32_t type) {
    return type >= kPolyBezier16 && type <= kPolyPolygon16;
}

// The 32-bit record type that a 16-bit poly record stands for.
uint32_t LongType(uint32_t type) {
    return IsShort(type) ? type - kPolyBezier16 + kPolyBezier : type;
}

}  // namespace

bool TEmfDrawing::Play(uint32_t type, TByteReader& record) {
    if (PlayPoly(type, record) || PlayShape(type, record)) {
        return true;
    }
    switch (type) {
        case kExtTextOutA:
        case kExtTextOutW:
            PlayText(record, type == kExtTextOutW);
            return true;
        case kBitBlt:
        case kStretchBlt:
        case kAlphaBlend:
            PlayBitBlt(record, type);
            return true;
        case kStretchDiBits:
            PlayStretchDiBits(record);
            return true;
        case kSetDiBitsToDevice:
            PlaySetDiBitsToDevice(record);
            return true;
        case kPolyDraw:
        case kPolyDraw16:
            PlayPolyDraw(record, type == kPolyDraw16);
            return true;
        default:
            return false;
    }
}

bool TEmfDrawing::PlayPoly(uint32_t type, TByteReader& record) {
    const uint32_t kind = LongType(type);
    if (kind < kPolyBezier || kind > kPolyPolygon) {
        return false;
    }
    record.Skip(kBoundsSize);
    if (kind == kPolyPolyline || kind == kPolyPolygon) {
        PlayPolyPoly(type, record);
        return true;
    }
    const QPolygonF points = TRecordFields::Points(record, record.U32(), IsShort(type));
    switch (kind) {
        case kPolyBezier:
            canvas_.PolyBezier(points);
            break;
        case kPolygon:
            canvas_.Polygon(points);
            break;
        case kPolyline:
            canvas_.Polyline(points);
            break;
        case kPolyBezierTo:
            canvas_.PolyBezierTo(points);
            break;
        default:
            canvas_.PolylineTo(points);
            break;
    }
    return true;
}

void TEmfDrawing::PlayPolyDraw(TByteReader& record, bool shortPoints) {
    record.Skip(kBoundsSize);
    const size_t count = record.U32();
    const QPolygonF points = TRecordFields::Points(record, count, shortPoints);
    const auto* types = reinterpret_cast<const uint8_t*>(record.Bytes(count));
    canvas_.PolyDraw(points, std::vector<uint8_t>(types, types + count));
}

void TEmfDrawing::PlayPolyPoly(uint32_t type, TByteReader& record) {
    const size_t count = record.U32();
    const size_t total = record.U32();
    if (count > TMetafileLimits::kMaxPolygons || !record.Holds(count, 4)) {
        throw EInvalidGraphic("The metafile holds a damaged polygon");
    }
    std::vector<size_t> sizes(count);
    size_t sum = 0;
    for (size_t& size : sizes) {
        size = record.U32();
        sum += size;
        if (size > total || sum > total) {
            throw EInvalidGraphic("The metafile holds a damaged polygon");
        }
    }
    std::vector<QPolygonF> polygons;
    polygons.reserve(count);
    for (size_t size : sizes) {
        polygons.push_back(TRecordFields::Points(record, size, IsShort(type)));
    }
    if (LongType(type) == kPolyPolygon) {
        canvas_.PolyPolygon(polygons);
        return;
    }
    for (const QPolygonF& polyline : polygons) {
        canvas_.Polyline(polyline);
    }
}

bool TEmfDrawing::PlayShape(uint32_t type, TByteReader& record) {
    switch (type) {
        case kMoveToEx:
            canvas_.MoveTo(TRecordFields::PointL(record));
            return true;
        case kLineTo:
            canvas_.LineTo(TRecordFields::PointL(record));
            return true;
        case kSetPixelV: {
            const QPointF point = TRecordFields::PointL(record);
            canvas_.SetPixel(point, TRecordFields::Color(record));
            return true;
        }
        case kEllipse:
            canvas_.Ellipse(TRecordFields::RectL(record));
            return true;
        case kRectangle:
            canvas_.Rectangle(TRecordFields::RectL(record));
            return true;
        case kRoundRect: {
            const QRectF box = TRecordFields::RectL(record);
            const QPointF corner = TRecordFields::PointL(record);
            canvas_.RoundRect(box, QSizeF(corner.x(), corner.y()));
            return true;
        }
        case kArc:
        case kChord:
        case kPie:
        case kArcTo: {
            const QRectF box = TRecordFields::RectL(record);
            const QPointF start = TRecordFields::PointL(record);
            const QPointF end = TRecordFields::PointL(record);
            const auto kind = type == kArc     ? TMetafileCanvas::ArcKind::kArc
                              : type == kChord ? TMetafileCanvas::ArcKind::kChord
                              : type == kPie   ? TMetafileCanvas::ArcKind::kPie
                                               : TMetafileCanvas::ArcKind::kArcTo;
            canvas_.Arc(kind, box, start, end);
            return true;
        }
        default:
            return false;
    }
}

void TEmfDrawing::PlayText(TByteReader& record, bool wide) {
    record.Skip(kBoundsSize);
    TTextRun run;
    run.followsWorld = record.U32() == kAdvancedGraphics;
    record.Skip(8);
    run.reference = TRecordFields::PointL(record);
    const size_t chars = record.U32();
    const uint32_t textOffset = record.U32();
    const uint32_t options = record.U32();
    const QRectF rect = TRecordFields::RectL(record);
    const uint32_t advancesOffset = record.U32();
    if (chars > TMetafileLimits::kMaxTextLength) {
        throw EInvalidGraphic("The metafile holds a damaged text");
    }
    if (wide) {
        TByteReader text = record.Slice(textOffset, chars * 2);
        run.text.reserve(static_cast<qsizetype>(chars));
        for (size_t i = 0; i < chars; ++i) {
            run.text.append(QChar(text.U16()));
        }
        while (run.text.endsWith(QChar(0))) {
            run.text.chop(1);
        }
        run.text = TFontText::FromUnicode(run.text, canvas_.Dc().font);
    } else {
        run.text =
            TFontText::Decode(record.Slice(textOffset, chars).Data(), chars, canvas_.Dc().font);
    }
    if (options & kTextOpaque) {
        run.opaqueRect = rect;
    }
    if (options & kTextClipped) {
        run.clipRect = rect;
    }
    // With the PDY option the advances come in pairs, the second one vertical.
    const size_t step = (options & kTextPdy) ? 2 : 1;
    if (advancesOffset != 0 && chars > 0) {
        TByteReader advances = record.Slice(advancesOffset, chars * step * 4);
        run.advances.resize(chars);
        for (double& advance : run.advances) {
            advance = advances.I32();
            advances.Skip((step - 1) * 4);
        }
    }
    if (options & kTextGlyphIndex) {
        // The text is glyph numbers of the writer's font, which mean nothing in the fonts that
        // stand in for it here; only the opaque rectangle is kept.
        run.text.clear();
        run.advances.clear();
    }
    canvas_.Text(run);
}

void TEmfDrawing::PlayBitBlt(TByteReader& record, uint32_t type) {
    record.Skip(kBoundsSize);
    const QPointF destCorner = TRecordFields::PointL(record);
    const QPointF destSize = TRecordFields::PointL(record);
    // Alpha blends put a blend function where the others have their raster operation: the
    // operation, flags, a constant alpha and the alpha format, a byte each.
    const uint32_t rop = record.U32();
    const QPointF sourceCorner = TRecordFields::PointL(record);
    record.Skip(kSourceTransformSize);
    const uint32_t usage = record.U32();
    const TDibDecoder::Location where = TDibDecoder::ReadLocation(record);
    const QPointF sourceSize = type == kBitBlt ? destSize : TRecordFields::PointL(record);
    const QRectF dest(destCorner, QSizeF(destSize.x(), destSize.y()));
    if (where.infoSize == 0) {
        // Without a source bitmap the record fills with the brush.
        if (type != kAlphaBlend) {
            canvas_.PatternBlt(dest, rop);
        }
        return;
    }
    const QRectF source(sourceCorner, QSizeF(sourceSize.x(), sourceSize.y()));
    ChargeDecode(record, where);
    if (type != kAlphaBlend) {
        canvas_.Bitmap(dest, TDibDecoder::Decode(record, where, usage, Palette()), source, rop);
        return;
    }
    const auto alpha = ((rop >> 24) & kSourceAlpha) ? TDibDecoder::Alpha::kPremultiplied
                                                    : TDibDecoder::Alpha::kOpaque;
    const double opacity = ((rop >> 16) & 0xFF) / 255.0;
    canvas_.Bitmap(dest, TDibDecoder::Decode(record, where, usage, Palette(), alpha), source,
                   TRasterPainter::kRopSrcCopy, opacity);
}

void TEmfDrawing::PlayStretchDiBits(TByteReader& record) {
    record.Skip(kBoundsSize);
    const QPointF destCorner = TRecordFields::PointL(record);
    const QPointF sourceCorner = TRecordFields::PointL(record);
    const QPointF sourceSize = TRecordFields::PointL(record);
    const TDibDecoder::Location where = TDibDecoder::ReadLocation(record);
    const uint32_t usage = record.U32();
    const uint32_t rop = record.U32();
    const QPointF destSize = TRecordFields::PointL(record);
    ChargeDecode(record, where);
    canvas_.Bitmap(QRectF(destCorner, QSizeF(destSize.x(), destSize.y())),
                   TDibDecoder::Decode(record, where, usage, Palette()),
                   QRectF(sourceCorner, QSizeF(sourceSize.x(), sourceSize.y())), rop);
}

void TEmfDrawing::PlaySetDiBitsToDevice(TByteReader& record) {
    record.Skip(kBoundsSize);
    const QPointF destCorner = TRecordFields::PointL(record);
    const QPointF sourceCorner = TRecordFields::PointL(record);
    const QPointF sourceSize = TRecordFields::PointL(record);
    const TDibDecoder::Location where = TDibDecoder::ReadLocation(record);
    const uint32_t usage = record.U32();
    const QSizeF size(sourceSize.x(), sourceSize.y());
    ChargeDecode(record, where);
    canvas_.Bitmap(QRectF(destCorner, size), TDibDecoder::Decode(record, where, usage, Palette()),
                   QRectF(sourceCorner, size), TRasterPainter::kRopSrcCopy);
}

std::span<const QRgb> TEmfDrawing::Palette() {
    return *canvas_.Dc().palette.colors;
}

void TEmfDrawing::ChargeDecode(const TByteReader& record, const TDibDecoder::Location& where) {
    canvas_.ChargeDecode(TDibDecoder::PixelCount(record.Slice(where.infoOffset, where.infoSize)));
}
